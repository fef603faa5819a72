# Precompiled headers: the Qt and GoogleTest headers that most sources include are compiled once
# for each kind of target and reused by every target of that kind, so that a build does not parse
# them again for each source.
#
# fluvo_precompile_headers()
#   Called once, after every target is defined. Each library, program, test and benchmark takes the
#   headers of what it links: Qt Widgets (with Core and Gui) or Qt Core alone, and GoogleTest if it
#   links that. Only headers from outside the project go in, and only of libraries the target links
#   itself: through them a library sees no header it could not include, and none of the project.
#   A library that links no Qt (the model) takes none; a test that links no Qt takes the standard
#   library's and GoogleTest's.
#
# fluvo_check_sources_compiled_once()
#   Called once, after every target is defined. Refuses a configuration in which one source file
#   is compiled into two targets: code that two targets share goes into a library they both link.
#
# One target per kind (fluvo_pch_<kind>) compiles the headers; the others reuse its file, which the
# compiler takes only when it was made with the same options. The kinds are split by what a target
# links because that is what sets those options (Qt's definitions and position-independent code,
# GoogleTest's definition), and every target of a kind has them as its maker has.
#
# The headers come before every source, so a source that forgets an include of its own still
# compiles here: each source includes what it uses all the same, and a build configured with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON shows one that does not.

set(FLUVO_PCH_STD <algorithm> <functional> <map> <memory> <optional> <string> <vector>)
set(FLUVO_PCH_CORE ${FLUVO_PCH_STD}
    <QByteArray> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject> <QString> <QStringList> <QVariant>)
set(FLUVO_PCH_WIDGETS ${FLUVO_PCH_CORE}
    <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QDialog> <QGridLayout> <QGroupBox>
    <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QMenuBar> <QPainter>
    <QPointer> <QProgressBar> <QPushButton> <QScreen> <QScrollBar> <QStatusBar> <QTabWidget>
    <QVBoxLayout> <QWidget>)
set(FLUVO_PCH_TEST <gtest/gtest.h>)
set(FLUVO_PCH_QT_TEST <QBuffer> <QTemporaryDir>)

# The linked items of a target, and of the project's libraries and the imported targets it links,
# all the way down.
function(_fluvo_link_closure target out)
    set(seen)
    set(todo ${target})
    while(todo)
        list(POP_FRONT todo item)
        if(NOT TARGET ${item})
            continue()
        endif()
        get_target_property(aliased ${item} ALIASED_TARGET)
        if(aliased)
            set(item ${aliased})
        endif()
        if(item IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${item})
        get_target_property(imported ${item} IMPORTED)
        get_target_property(type ${item} TYPE)
        set(links)
        if(NOT imported AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${item} LINK_LIBRARIES)
        endif()
        get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
        foreach(link IN LISTS links interface)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            if(link AND NOT link MATCHES "^\\$<|-NOTFOUND$")
                list(APPEND todo ${link})
            endif()
        endforeach()
    endwhile()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(_fluvo_pch_kind target out)
    _fluvo_link_closure(${target} linked)
    set(kind)
    if(Qt6::Widgets IN_LIST linked)
        set(kind widgets)
    elseif(Qt6::Core IN_LIST linked)
        set(kind core)
    endif()
    if(GTest::gtest IN_LIST linked)
        list(APPEND kind test)
    endif()
    list(JOIN kind _ kind)
    set(${out} ${kind} PARENT_SCOPE)
endfunction()

function(fluvo_precompile_headers)
    set(folder ${CMAKE_BINARY_DIR}/pch)
    foreach(kind IN ITEMS core widgets test core_test widgets_test)
        set(maker fluvo_pch_${kind})
        # A target needs a source of its own to make the headers for the others.
        file(CONFIGURE OUTPUT ${folder}/${kind}.cpp CONTENT "// Makes the precompiled headers of its kind.\n")
        add_library(${maker} OBJECT ${folder}/${kind}.cpp)
        set_target_properties(${maker} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
        if(kind MATCHES "^widgets")
            target_link_libraries(${maker} PRIVATE Qt6::Widgets)
            set(headers ${FLUVO_PCH_WIDGETS})
        elseif(kind MATCHES "^core")
            target_link_libraries(${maker} PRIVATE Qt6::Core)
            set(headers ${FLUVO_PCH_CORE})
        else()
            set(headers ${FLUVO_PCH_STD})
        endif()
        if(kind MATCHES "test$")
            target_link_libraries(${maker} PRIVATE GTest::gtest)
            list(APPEND headers ${FLUVO_PCH_TEST})
            if(NOT kind STREQUAL "test")
                list(APPEND headers ${FLUVO_PCH_QT_TEST})
            endif()
        endif()
        target_precompile_headers(${maker} PRIVATE ${headers})
    endforeach()

    _fluvo_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        # Not Qt's object libraries of resources: their generated sources include nothing.
        if(target MATCHES "^fluvo_pch_" OR NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
            continue()
        endif()
        _fluvo_pch_kind(${target} kind)
        if(kind)
            target_precompile_headers(${target} REUSE_FROM fluvo_pch_${kind})
        endif()
    endforeach()
endfunction()

function(fluvo_check_sources_compiled_once)
    _fluvo_targets_below(${PROJECT_SOURCE_DIR} targets)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(UTILITY|INTERFACE_LIBRARY)$")
            continue()
        endif()
        _fluvo_target_sources(${target} sources)
        foreach(source IN LISTS sources)
            if(NOT source MATCHES "\\.(cpp|cc|cxx|c)$")
                continue()
            endif()
            string(MD5 key "${source}")
            if(DEFINED _fluvo_compiled_in_${key})
                message(FATAL_ERROR "${source} is compiled into ${_fluvo_compiled_in_${key}} and ${target}: "
                                    "put it in a library that both link")
            endif()
            set(_fluvo_compiled_in_${key} ${target})
        endforeach()
    endforeach()
endfunction()
