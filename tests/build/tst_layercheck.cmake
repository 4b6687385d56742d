# The layer check run on planted trees: a clean tree passes, each kind of breach stops it
# with the file, the line and the rule, and the real source tree passes.
#
#   cmake -DCHECK=<LayerCheck.cmake> -DWORK_DIR=<scratch> -DREAL_SOURCE_ROOT=<src>
#         [-DQT_INCLUDE_ROOT=<dir>] -P tst_layercheck.cmake
cmake_minimum_required(VERSION 3.25)

# The clean tree: one file in each layer and core sub-layer, each including what it may, in
# every form.
set(clean_files
    core/support/Prompt.h
    core/data/Session.h
    core/acquire/Load.h
    core/reports/Engine.h
    chart/Painter.h
    chart/Style.h
    ui/Window.h
    app/Main.cpp
    cli/LinkedDrawing.cpp
    cli/Command.cpp)
set(clean_core/support/Prompt.h [=[#include <QString>
#include <QtCore/QObject>
]=])
set(clean_core/data/Session.h [=[#include "core/support/Prompt.h"
#include "../support/Prompt.h"
#include <QDate>
]=])
set(clean_core/acquire/Load.h [=[#include "core/data/Session.h"
#include <core/support/Prompt.h>
#include <sys/stat.h>
]=])
set(clean_core/reports/Engine.h [=[#include <core/acquire/Load.h>
#include "../data/Session.h"
]=])
set(clean_chart/Painter.h [=[#include "core/reports/Engine.h"
#include "Style.h"
#include <QPainter>
#include <QtGui/QImage>
]=])
set(clean_chart/Style.h [=[#include <QColor>
]=])
set(clean_ui/Window.h [=[#include "chart/Painter.h"
#include "../core/reports/Engine.h"
#include <QWidget>
#include <QPrinter>
]=])
set(clean_app/Main.cpp [=[#include "ui/Window.h"
#include "../ui/Window.h"
#include <QApplication>
]=])
set(clean_cli/LinkedDrawing.cpp [=[#include "chart/Painter.h"
#include <QImage>
]=])
set(clean_cli/Command.cpp [=[#include "core/reports/Engine.h"
#include <QtGlobal>
]=])

# One breach of each kind: the file planted, its third line, and words the message must hold.
set(cases
    quoted_up angle_up relative_up spaced_up cli_to_ui
    core_order_quoted core_order_angle core_order_relative core_unknown_sublayer
    cli_chart_outside_module
    core_widgets core_gui core_gui_prefixed core_printsupport chart_widgets chart_widgets_module
    cli_gui)
set(quoted_up core/support/Bad.cpp [=[#include "ui/Window.h"]=] "core may not include ui")
set(angle_up chart/Bad.h [=[#include <ui/Window.h>]=] "chart may not include ui")
set(relative_up core/data/Bad.cpp [=[#include "../../app/Main.cpp"]=] "core may not include app")
set(spaced_up ui/Bad.cpp [=[  #  include   "app/Main.cpp"]=] "ui may not include app")
set(cli_to_ui cli/LinkedDrawing.h [=[#include "ui/Window.h"]=] "cli may not include ui")
set(core_order_quoted core/support/Bad.h [=[#include "core/data/Session.h"]=]
    "core/support may not include core/data")
set(core_order_angle core/acquire/Bad.cpp [=[#include <core/reports/Engine.h>]=]
    "core/acquire may not include core/reports")
set(core_order_relative core/data/Bad.cpp [=[#include "../acquire/Load.h"]=]
    "core/data may not include core/acquire")
set(core_unknown_sublayer core/extra/Bad.h [=[#include "core/support/Prompt.h"]=]
    "core/extra is not in the core's order")
set(cli_chart_outside_module cli/Command.h [=[#include "chart/Style.h"]=]
    "cli includes chart only in its drawing module")
set(core_widgets core/data/Bad.cpp [=[#include <QWidget>]=] "core may not use QtWidgets")
set(core_gui core/reports/Bad.h [=[#include <QImage>]=] "core may not use QtGui")
set(core_gui_prefixed core/support/Bad.cpp [=[#include <QtGui/QColor>]=] "core may not use QtGui")
set(core_printsupport core/support/Bad.h [=[#include <QPrinter>]=]
    "core may not use QtPrintSupport")
set(chart_widgets chart/Bad.cpp [=[#include <QLabel>]=] "chart may not use QtWidgets")
set(chart_widgets_module chart/Bad.h [=[#include <QtWidgets>]=] "chart may not use QtWidgets")
set(cli_gui cli/Command.h [=[#include <QPainter>]=] "cli may not use QtGui")

function(plant_tree root)
    file(REMOVE_RECURSE "${root}")
    foreach(file IN LISTS clean_files)
        file(WRITE "${root}/src/${file}" "${clean_${file}}")
    endforeach()
endfunction()

function(run_check root rc_out text_out)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${root} -DQT_INCLUDE_ROOT=${QT_INCLUDE_ROOT}
                -P ${CHECK}
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    set(${rc_out} ${rc} PARENT_SCOPE)
    # The message comes wrapped: join its lines to find the words.
    string(REGEX REPLACE "[ \n]+" " " text "${out}${err}")
    set(${text_out} "${text}" PARENT_SCOPE)
endfunction()

set(failures)
set(clean "${WORK_DIR}/clean")
plant_tree("${clean}")
run_check("${clean}/src" rc text)
if(NOT rc EQUAL 0)
    list(APPEND failures "the clean tree was refused: ${text}")
endif()

if(NOT QT_INCLUDE_ROOT)
    list(APPEND failures "no Qt include folder given: the bare Qt header names go unchecked")
endif()

foreach(case IN LISTS cases)
    list(GET ${case} 0 file)
    list(GET ${case} 1 line)
    list(GET ${case} 2 rule)
    set(root "${WORK_DIR}/${case}")
    plant_tree("${root}")
    file(WRITE "${root}/src/${file}" "#pragma once\n// planted\n${line}\n")
    run_check("${root}/src" rc text)
    if(rc EQUAL 0)
        list(APPEND failures "${case}: '${line}' in ${file} passed")
    elseif(NOT text MATCHES "src/${file}:3: ")
        list(APPEND failures "${case}: the message does not name src/${file}:3: ${text}")
    else()
        string(FIND "${text}" "${rule}" at)
        if(at LESS 0)
            list(APPEND failures "${case}: the message does not say '${rule}': ${text}")
        endif()
    endif()
endforeach()

run_check("${REAL_SOURCE_ROOT}" rc text)
if(NOT rc EQUAL 0)
    list(APPEND failures "the source tree breaks the rules: ${text}")
endif()

if(failures)
    list(JOIN failures "\n" listed)
    message(FATAL_ERROR "${listed}")
endif()
list(LENGTH cases count)
message(STATUS "clean tree and source tree pass; ${count} planted breaches each refused")
