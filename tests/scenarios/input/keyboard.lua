-- The app's soft keyboard on the Java side, calling the natives of the library as the JVM finds them
-- by name: an error of a name or a signature would raise here.
local activity = "com/mirovale/BaseActivity"
local view = "com/mirovale/view/textinput/KeyboardView"
local emoji = "\xF0\x9F\x98\x80"

drive.java(activity, "showTextInput", "(Ljava/lang/String;Ljava/lang/String;IZ)V", "a" .. emoji, "hint", 8, true)
assert(drive.java(view, "isShown", "()Z"))
assert(drive.java(view, "getText", "()Ljava/lang/String;") == "a" .. emoji)
assert(drive.java(view, "getMaxLength", "()I") == 8 and drive.java(view, "isMultiline", "()Z"))
drive.java(view, "type", "(Ljava/lang/String;)V", emoji)
drive.java(view, "pressReturn", "()V")
drive.java(view, "deleteBackward", "()V")
drive.java(activity, "closeTextInput", "()V")
assert(not drive.java(view, "isShown", "()Z"))
-- The reports reach the main thread.
drive.frames(2)

local surfaceView = "org/quazel/engine/SurfaceView"
drive.java(surfaceView, "setTextInputKeyBoardReturnKeyType", "(I)V", 7)
assert(drive.java(surfaceView, "getTextInputKeyBoardReturnKeyType", "()I") == 7)
assert(drive.java(activity, "getTextInputReturnType", "()I") == 7)
