#pragma once

#include <string>

class QZProduct;

// The user system's side of the app's Java class com/mirovale/jni/usersystem/UserSystemManager.
class UserSystemAndroid {
public:
    // The role and the item of a product that holds both, as one line of JSON with "roleinfo" (all
    // sixteen role fields) and "iteminfo" (all nine item fields), and a line feed.
    static std::string genProductJson(const QZProduct* product);
};
