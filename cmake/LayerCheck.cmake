# The include rules of the layers, checked over every source file. The configure runs it
# (src/CMakeLists.txt) and stops on a breach; a test runs it alone on planted trees:
#
#   cmake -DSOURCE_ROOT=<src> [-DQT_INCLUDE_ROOT=<folder of QtGui/, QtWidgets/, ...>] -P LayerCheck.cmake
#
#   app ─────► ui ─► chart ─► core         inside core: reports ─► acquire ─► data ─► support
#   cli ─────────────(chart)─► core        (cli reaches chart only from its drawing module)
#
# A layer includes only itself and the layers below it, a core sub-layer only itself and the
# sub-layers below it, and no layer names a header of a Qt module it must not use. Every form
# of include counts: "layer/...", <layer/...>, and a path relative to the including file.

if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
endif()

set(TARVELIN_LAYERS core chart ui app cli)
set(TARVELIN_LAYER_USES_core core)
set(TARVELIN_LAYER_USES_chart core chart)
set(TARVELIN_LAYER_USES_ui core chart ui)
set(TARVELIN_LAYER_USES_app core chart ui app)
set(TARVELIN_LAYER_USES_cli core chart cli)
# Lowest first.
set(TARVELIN_CORE_ORDER support data acquire reports)
# What builds tarvelin-report-drawing (src/cli/CMakeLists.txt): the only cli files that may
# include chart and painting headers.
set(TARVELIN_CLI_DRAWING CommandDrawing.h CommandDrawing.cpp LinkedDrawing.cpp DrawingModule.cpp)
# The Qt modules whose headers each part must not include.
set(TARVELIN_QT_CHECKED Gui Widgets PrintSupport)
set(TARVELIN_QT_BARRED_core Gui Widgets PrintSupport)
set(TARVELIN_QT_BARRED_chart Widgets PrintSupport)
set(TARVELIN_QT_BARRED_cli Gui Widgets PrintSupport)
set(TARVELIN_QT_BARRED_cli_drawing Widgets PrintSupport)

# The folder that holds QtGui/, QtWidgets/ and QtPrintSupport/, from the imported Qt target;
# empty where it cannot be told (then only <QtGui/...> forms are caught).
function(tarvelin_qt_include_root out)
    set(root "")
    if(TARGET Qt6::Gui)
        get_target_property(dirs Qt6::Gui INTERFACE_INCLUDE_DIRECTORIES)
        foreach(dir IN LISTS dirs)
            if(dir MATCHES "^[^$<]*/QtGui$")
                get_filename_component(root "${dir}" DIRECTORY)
            endif()
        endforeach()
    endif()
    set(${out} "${root}" PARENT_SCOPE)
endfunction()

# The line of \a file where \a text first stands, for the message.
function(_tarvelin_line_of file text out)
    file(READ "${file}" content)
    string(FIND "${content}" "${text}" at)
    if(at LESS 0)
        set(${out} "?" PARENT_SCOPE)
        return()
    endif()
    string(SUBSTRING "${content}" 0 ${at} before)
    string(REGEX MATCHALL "\n" newlines "${before}")
    list(LENGTH newlines count)
    math(EXPR line "${count} + 1")
    set(${out} ${line} PARENT_SCOPE)
endfunction()

function(tarvelin_check_layers source_root qt_root)
    get_filename_component(source_root "${source_root}" ABSOLUTE)
    get_filename_component(shown_root "${source_root}" DIRECTORY)
    # Every header name of the checked Qt modules, bare (<QPainter>, <qpainter.h>) as the
    # module folders on the include path let them be written.
    if(qt_root)
        foreach(module IN LISTS TARVELIN_QT_CHECKED)
            file(GLOB names LIST_DIRECTORIES false RELATIVE "${qt_root}/Qt${module}"
                 "${qt_root}/Qt${module}/*")
            foreach(name IN LISTS names)
                set(qt_module_of_${name} ${module})
            endforeach()
        endforeach()
    endif()
    set(depends)
    if(NOT CMAKE_SCRIPT_MODE_FILE)
        set(depends CONFIGURE_DEPENDS)
    endif()
    file(GLOB_RECURSE files LIST_DIRECTORIES false ${depends}
         "${source_root}/*.h" "${source_root}/*.cpp")
    list(SORT files)
    set(breaches)
    foreach(file IN LISTS files)
        file(RELATIVE_PATH rel "${source_root}" "${file}")
        string(REPLACE "/" ";" parts "${rel}")
        list(GET parts 0 layer)
        if(NOT layer IN_LIST TARVELIN_LAYERS)
            continue()
        endif()
        list(LENGTH parts depth)
        set(sublayer "")
        if(layer STREQUAL "core" AND depth GREATER 2)
            list(GET parts 1 sublayer)
        endif()
        get_filename_component(name "${file}" NAME)
        set(part ${layer})
        if(layer STREQUAL "cli" AND name IN_LIST TARVELIN_CLI_DRAWING)
            set(part cli_drawing)
        endif()
        get_filename_component(dir "${file}" DIRECTORY)

        file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS lines)
            if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
                continue()
            endif()
            set(form "${CMAKE_MATCH_1}")
            set(path "${CMAKE_MATCH_2}")
            # Where the compiler finds it: beside the including file first for the quoted
            # form, else from the source root on the include path.
            if(path MATCHES "^\\.\\.?/" OR (form STREQUAL "\"" AND EXISTS "${dir}/${path}"))
                cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${dir}" NORMALIZE
                           OUTPUT_VARIABLE target)
            else()
                cmake_path(ABSOLUTE_PATH path BASE_DIRECTORY "${source_root}" NORMALIZE
                           OUTPUT_VARIABLE target)
            endif()
            set(rules)
            cmake_path(IS_PREFIX source_root "${target}" NORMALIZE inside)
            if(inside)
                file(RELATIVE_PATH target_rel "${source_root}" "${target}")
                string(REPLACE "/" ";" target_parts "${target_rel}")
                list(GET target_parts 0 target_layer)
                list(LENGTH target_parts target_depth)
            else()
                set(target_rel "")
                set(target_layer "")
            endif()
            if(target_layer IN_LIST TARVELIN_LAYERS)
                if(NOT target_layer IN_LIST TARVELIN_LAYER_USES_${layer})
                    string(REPLACE ";" ", " may "${TARVELIN_LAYER_USES_${layer}}")
                    string(CONCAT rule "${layer} may not include ${target_layer} (a layer "
                         "includes only itself and the layers below it: ${may})")
                    list(APPEND rules "${rule}")
                elseif(layer STREQUAL "cli" AND target_layer STREQUAL "chart"
                       AND NOT part STREQUAL "cli_drawing")
                    string(REPLACE ";" ", " module "${TARVELIN_CLI_DRAWING}")
                    list(APPEND rules "cli includes chart only in its drawing module (${module})")
                elseif(layer STREQUAL "core" AND target_layer STREQUAL "core"
                       AND target_depth GREATER 2)
                    list(GET target_parts 1 target_sublayer)
                    list(FIND TARVELIN_CORE_ORDER "${sublayer}" from)
                    list(FIND TARVELIN_CORE_ORDER "${target_sublayer}" to)
                    string(REPLACE ";" " < " order "${TARVELIN_CORE_ORDER}")
                    if(sublayer AND from LESS 0)
                        string(CONCAT rule "core/${sublayer} is not in the core's order "
                             "(${order}): add it there")
                        list(APPEND rules "${rule}")
                    elseif(to LESS 0)
                        string(CONCAT rule "core/${target_sublayer} is not in the core's order "
                             "(${order}): add it there")
                        list(APPEND rules "${rule}")
                    elseif(sublayer AND to GREATER from)
                        string(CONCAT rule "core/${sublayer} may not include "
                             "core/${target_sublayer} (inside core a sub-layer includes only "
                             "itself and those below it: ${order})")
                        list(APPEND rules "${rule}")
                    endif()
                endif()
            endif()
            set(module "")
            if(path MATCHES "^Qt(Gui|Widgets|PrintSupport)(/|$)")
                set(module ${CMAKE_MATCH_1})
            elseif(DEFINED qt_module_of_${path})
                set(module ${qt_module_of_${path}})
            endif()
            if(module AND module IN_LIST TARVELIN_QT_BARRED_${part})
                list(APPEND rules "${layer} may not use Qt${module}")
            endif()
            foreach(rule IN LISTS rules)
                _tarvelin_line_of("${file}" "${line}" at)
                file(RELATIVE_PATH shown "${shown_root}" "${file}")
                string(STRIP "${line}" text)
                list(APPEND breaches "${shown}:${at}: ${text}: ${rule}")
            endforeach()
        endforeach()
    endforeach()
    if(breaches)
        list(JOIN breaches "\n  " listed)
        message(FATAL_ERROR "An include breaks the layers' rules (cmake/LayerCheck.cmake):\n"
                "  ${listed}\n")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    if(NOT SOURCE_ROOT)
        message(FATAL_ERROR "Usage: cmake -DSOURCE_ROOT=<src> [-DQT_INCLUDE_ROOT=<dir>] "
                "-P LayerCheck.cmake")
    endif()
    tarvelin_check_layers("${SOURCE_ROOT}" "${QT_INCLUDE_ROOT}")
endif()
