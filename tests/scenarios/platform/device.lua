-- What the device tells the game through its Java side.
assert(QZPlatform:getAppVersionName() == "2.3.0")
-- The launcher hands app.json to Java as it stands, emoji included.
assert(QZPlatform:getAppDisplayName() == "Scenarios 🎮", QZPlatform:getAppDisplayName())
assert(QZPlatform:getCurrentPlatform() == 2)
assert(QZPlatform:checkExternalStorage() == true)
assert(QZPlatform:isArm64Device() == (QZPlatform:getCPUType() == "arm64-v8a"))
local reachability = QZPlatform:currentReachabilityStatus()
assert(reachability >= 0 and reachability <= 2)
assert(type(QZPlatform:getbatteryPct()) == "number")
for _, empty in ipairs({"getDeviceVersion", "getIDFA", "getIDFV", "getMAC_MD5"}) do
    assert(QZPlatform[empty](QZPlatform) == "", empty)
end

-- The renderer's strings come from the context the game draws with.
assert(#QZPlatform:getGPUModel() > 0 and #QZPlatform:getGPUManufacturer() > 0)
local extensions = QZPlatform:getGPUSupportedTextureCompression()
assert(QZPlatform:isGPUSupportETC1() == (extensions:find("GL_OES_compressed_ETC1_RGB8_texture", 1, true) ~= nil))

-- Texts cross as they are, emoji included, from any Java thread.
local utils = "com/mirovale/utils/UtilsHelper"
drive.java(utils, "nativeSetDeviceModel", "(Ljava/lang/String;)V", "Phone 📱 ñ")
assert(QZPlatform:getDeviceModel() == "Phone 📱 ñ", QZPlatform:getDeviceModel())
drive.java(utils, "nativeSetDeviceModel", "(Ljava/lang/String;)V", "")
assert(QZPlatform:getDeviceModel() == "")

-- A short stored id makes the device ask Java again; a long one stays.
drive.java(utils, "nativeSetDeviceID", "(Ljava/lang/String;)V", "short")
local asked = QZPlatform:getDeviceID()
assert(asked == (drive.java(utils, "getDeviceIdByOneSDK", "()Ljava/lang/String;") or "short"), asked)
local long = string.rep("7", 30)
drive.java(utils, "nativeSetDeviceID", "(Ljava/lang/String;)V", long)
assert(QZPlatform:getDeviceID() == long)
