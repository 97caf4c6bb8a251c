#pragma once

#include "engine/core/ref.h"

#include <string>

// The recorder of the textures that are made. It records nothing: every operation is empty, and there is
// never a record file. Main thread.
class TextureRecorder : public eng::Ref {
public:
    // Made and initialised on first use; never destroyed.
    static TextureRecorder* sharedInstance();

    void init() {}
    void recorder(const std::string& /*name*/) {}
    // Leaves `out` alone.
    void encode(const unsigned char* /*data*/, int /*size*/, unsigned char** /*out*/) {}
    bool isRecorderFileExist() const { return false; }

private:
    // Always empty.
    eng::RefPtr<eng::Ref> _records;
    eng::RefPtr<eng::Ref> _names;
};
