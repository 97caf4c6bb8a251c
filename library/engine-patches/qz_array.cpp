#include "engine-patches/qz_array.h"

#include <algorithm>

QZArray* QZArray::createWithObject(eng::Ref* object) {
    QZArray* array = create();
    array->addObject(object);
    return array;
}

QZArray* QZArray::createWithArray(const eng::Array* source) {
    if (!source) {
        return nullptr;
    }
    const auto array = eng::makeRef<QZArray>(std::max(source->count(), 1L));
    array->addCopiesOf(*source);
    return eng::autoreleased(array);
}
