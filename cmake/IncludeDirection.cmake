# Checks that the includes of the product point one way: cmake -DSOURCE_DIR=DIR -P IncludeDirection.cmake.
# Each folder below is one part; a file may include the headers of its own part and of the parts listed
# for it, and nothing else of ours. A wrong include is named with its file and line, and the check fails.
# docs/developing.md draws the same picture.
cmake_minimum_required(VERSION 3.25)

# Part, then the folders that hold it, then the first folders of the include paths that name it.
set(parts
    "services|host/services|services"
    "engine|host/engine|engine"
    "skeleton|host/skeleton|skeleton"
    "desktop|host/desktop|desktop"
    "framework|library/RMIEngine,library/src|framework"
    "engine-patches|library/engine-patches|engine-patches"
    "platform|library/platform|platform"
    "resources|library/resources|resources"
    "app|library/app|app"
    "pathfinding|library/pathfinding|pathfinding"
    "devtools|library/devtools|devtools"
    "ui/core|library/ui/core|ui/core"
    "ui/text|library/ui/text|ui/text"
    "ui/lists|library/ui/lists|ui/lists"
    "animation|library/animation|animation"
    "luabind|library/luabind|luabind")

# What each part may include besides itself. Every part of the library above the engine's additions
# stands on the same ground: those additions, the engine, the device's services and the framework.
set(ground engine-patches engine services framework)
set(may_services)
set(may_engine services)
set(may_skeleton engine services)
set(may_desktop engine services)
set(may_framework)
set(may_engine-patches engine)
set(may_platform ${ground})
set(may_resources platform ${ground})
set(may_app resources platform ${ground})
set(may_pathfinding resources platform ${ground})
set(may_devtools ${ground})
# A text widget is a component, and the skinned button and the check box carry a link label.
set(may_ui/core ui/text ${ground})
set(may_ui/text ui/core ${ground})
set(may_ui/lists ui/core ui/text ${ground})
set(may_animation resources platform skeleton ${ground})
set(may_luabind animation ui/lists ui/text ui/core app devtools pathfinding resources platform skeleton ${ground})

# The binding layer, and the script library under it: only the bindings list what scripts see.
set(binding_headers "engine/script/module.h" "tolua++.h")
set(may_bind engine luabind)

# The framework is a C++ library on its own: besides the standard headers it reaches only asio, zlib
# and the system's sockets and threads.
set(framework_outside "^(asio/|zlib\\.h$|sys/|netinet/|arpa/|semaphore\\.h$|unistd\\.h$|fcntl\\.h$|netdb\\.h$|poll\\.h$|pthread\\.h$|signal\\.h$|errno\\.h$)")

set(failures 0)

# Reports the include of text in file, and counts it.
function(report file text message)
    file(READ ${SOURCE_DIR}/${file} content)
    string(FIND "${content}" "${text}" position)
    string(SUBSTRING "${content}" 0 ${position} before)
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    message(SEND_ERROR "${file}:${line}: ${message}")
    math(EXPR count "${failures} + 1")
    set(failures ${count} PARENT_SCOPE)
endfunction()

foreach(entry ${parts})
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 1 folders)
    list(GET fields 2 prefix)
    list(GET fields 0 name)
    list(APPEND prefixes ${prefix})
    set(part_of_${prefix} ${name})
    string(REPLACE "," ";" folders "${folders}")
    set(folders_of_${name} ${folders})
    list(APPEND names ${name})
endforeach()

foreach(name ${names})
    foreach(folder ${folders_of_${name}})
        file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
        foreach(file ${files})
            file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
            foreach(text ${includes})
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" path "${text}")
                string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([<\"]).*$" "\\1" quote "${text}")
                if(path IN_LIST binding_headers AND NOT name IN_LIST may_bind)
                    report(${file} "${text}" "only the bindings include ${path}")
                    continue()
                endif()
                set(target)
                foreach(prefix ${prefixes})
                    string(LENGTH "${prefix}/" length)
                    string(SUBSTRING "${path}" 0 ${length} start)
                    if(start STREQUAL "${prefix}/")
                        set(target ${part_of_${prefix}})
                    endif()
                endforeach()
                if(target)
                    if(NOT target STREQUAL name AND NOT target IN_LIST may_${name})
                        report(${file} "${text}" "${name} may not include ${path}")
                    endif()
                elseif(name STREQUAL "framework" AND quote STREQUAL "<" AND path MATCHES "[./]"
                       AND NOT path MATCHES "${framework_outside}")
                    report(${file} "${text}" "the framework may not include ${path}")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures} includes point the wrong way")
endif()
