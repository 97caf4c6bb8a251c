#pragma once

#include "framework/util/count_handler.h"

namespace cdf {

// The intrusive, atomic reference count of the framework's shared objects. A new object has no
// reference; hold it in a CHandle. Copying an object copies neither the count nor the mark.
class CRefShared {
public:
    CRefShared() = default;
    CRefShared(const CRefShared&) {}
    CRefShared& operator=(const CRefShared&) { return *this; }
    virtual ~CRefShared() = default;

    virtual void incRef();
    // 1 if this call ended the object's life, else 0.
    virtual int decRef();
    virtual void gcClear() {}

    int getRef() const { return _references.get(); }
    // A marked object survives its last release; its owner deletes it.
    void setNoDelete(bool noDelete) { _noDelete = noDelete; }

    static CCountHandler _count;

protected:
    // For an override of decRef(). True if that was the last reference.
    bool dropReference() { return _references.decrement() == 0; }
    bool isNoDelete() const { return _noDelete; }

private:
    CAtomic _references;
    bool _noDelete = false;
    CCounted<_count> _counted;
};

// The bare fields of a reference count, for a class that manages them itself.
class CRefSimpleShared {
public:
    CRefSimpleShared() = default;
    CRefSimpleShared(const CRefSimpleShared&) {}
    CRefSimpleShared& operator=(const CRefSimpleShared&) { return *this; }
    virtual ~CRefSimpleShared() = default;

protected:
    int _references = 0;
    bool _noDelete = false;
};

} // namespace cdf
