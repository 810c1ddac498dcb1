# Translation sources refreshed from the code.
#
# Each area keeps its own pair of translation sources, <area>_en_us.ts and <area>_zh_cn.ts
# (the build merges all sources of a language into one .qm). The target vusk_lupdate runs
# lupdate over the sources that feed each area: a new text comes in unfinished and shows as
# written until someone translates it, a text the code no longer holds stays as "vanished"
# with its translation, and no translation is ever guessed from a similar text.
#
# A source file feeds the area of the first rule its path (relative to the top of the tree)
# matches; otherwise the area named after its folder: pages/<name>/... feeds <name>, any other
# folder its top folder's name. A form feeds the area of the widget it is named after
# (forms/HomePage_Style20.ui goes with HomePage.cpp); a form without such a widget feeds
# "forms". A (context, text) pair must come from one area only: two areas would translate it
# twice. Give a file that borrows another area's context to that area here. A pair that no
# source feeds (upcoming_*.ts: translations of widgets still to come) is left alone.
set(VUSK_TRANSLATION_RULES
    "^pages/output/(HomePage|OutputConfigBox|OutputConfigPanel)[.]" home
    "^pages/output/(GainConfigBox|GainConfigPanel|GainPairRules|VolumeBox)[.]" gainboxes
    "^pages/output/(CrossOverBox|EQ|Eq|eqwin|FrequencyConfigBox|WaveSwitchBox)" eqstrips
    "^pages/output/DelayGroupPage[.]" delaypage
    "^pages/output/ReadWriteOptionBox[.]" sceneslots
    "^pages/output/Speaker(State|Test)" speakertest
    "^pages/output/(DelayPanel|DelaySlider|DelaySpinBox|DelayGroup|PhaseBtn|OutputChnPanel)[.]" delaypanel
    "^pages/input/Mic" mic
    # The source row and the sub-mix selector name the same sources.
    "^pages/(output/DevSourceSelector|input/SubMixPanel)[.]" sources
    # The version line shown without a device uses the device object's own texts.
    "^shell/CurrentDeviceView[.]" device
    # The speaker type names are the channel type menu's words.
    "^device/SpeakerTypes[.]" controls
)

# Folders at the top of the tree that hold no user texts of the program.
set(VUSK_TRANSLATION_SKIPPED_FOLDERS bench cmake packaging resources tests tools)

set(VUSK_LUPDATE_OPTIONS -silent -locations none -no-ui-lines
    -disable-heuristic sametext -disable-heuristic similartext -disable-heuristic number)

function(_vusk_translation_area path out)
    set(rules ${VUSK_TRANSLATION_RULES})
    while(rules)
        list(POP_FRONT rules regex area)
        if(path MATCHES "${regex}")
            set(${out} ${area} PARENT_SCOPE)
            return()
        endif()
    endwhile()
    if(path MATCHES "^pages/([^/]+)/")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    elseif(path MATCHES "^([^/]+)/")
        set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
    endif()
endfunction()

# vusk_add_lupdate(<ts folder>): writes one lupdate list per area into the build tree
# (lupdate/<area>.lst) and adds the target vusk_lupdate, which refreshes the pairs in
# <ts folder>.
function(vusk_add_lupdate ts_dir)
    set(list_dir ${CMAKE_BINARY_DIR}/lupdate)

    # Top folders one by one: a recursive glob from the top would walk every build tree.
    file(GLOB tops LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/*)
    set(sources)
    foreach(top ${tops})
        if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${top} OR top MATCHES "^[.]"
           OR top IN_LIST VUSK_TRANSLATION_SKIPPED_FOLDERS
           OR EXISTS ${CMAKE_SOURCE_DIR}/${top}/CMakeCache.txt
           OR ${CMAKE_SOURCE_DIR}/${top} STREQUAL ${CMAKE_BINARY_DIR})
            continue()
        endif()
        file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
            ${CMAKE_SOURCE_DIR}/${top}/*.cpp ${CMAKE_SOURCE_DIR}/${top}/*.h ${CMAKE_SOURCE_DIR}/${top}/*.ui)
        list(APPEND sources ${found})
    endforeach()
    list(SORT sources)

    # Code first, so that forms can follow their widgets.
    set(areas)
    foreach(path ${sources})
        if(path MATCHES "[.]ui$")
            continue()
        endif()
        _vusk_translation_area(${path} area)
        list(APPEND areas ${area})
        list(APPEND files_${area} ${path})
        get_filename_component(name ${path} NAME_WE)
        set(widget_area_${name} ${area})
    endforeach()
    foreach(path ${sources})
        if(NOT path MATCHES "[.]ui$")
            continue()
        endif()
        get_filename_component(name ${path} NAME_WE)
        string(REGEX REPLACE "_.*" "" widget ${name})
        if(DEFINED widget_area_${widget})
            set(area ${widget_area_${widget}})
        else()
            set(area forms)
        endif()
        list(APPEND areas ${area})
        list(APPEND files_${area} ${path})
    endforeach()
    list(REMOVE_DUPLICATES areas)
    list(SORT areas)

    file(GLOB stale ${list_dir}/*.lst)
    set(commands)
    foreach(area ${areas})
        set(content "-I${CMAKE_SOURCE_DIR}\n")
        foreach(path ${files_${area}})
            string(APPEND content "${CMAKE_SOURCE_DIR}/${path}\n")
        endforeach()
        file(CONFIGURE OUTPUT ${list_dir}/${area}.lst CONTENT "${content}" @ONLY)
        list(REMOVE_ITEM stale ${list_dir}/${area}.lst)
        list(APPEND commands COMMAND ${CMAKE_COMMAND} -DVUSK_LUPDATE=$<TARGET_FILE:Qt5::lupdate>
            -DVUSK_LUPDATE_AREA=${area} -DVUSK_LUPDATE_LIST=${list_dir}/${area}.lst -DVUSK_TS_DIR=${ts_dir}
            -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
    endforeach()
    if(stale)
        file(REMOVE ${stale})
    endif()

    add_custom_target(vusk_lupdate ${commands}
        COMMENT "Refreshing the translation sources in ${ts_dir} from the code" VERBATIM)
endfunction()

# vusk_lupdate_test(<target>): tells a test where lupdate and the area lists are.
function(vusk_lupdate_test target)
    target_compile_definitions(${target} PRIVATE
        VUSK_LUPDATE="$<TARGET_FILE:Qt5::lupdate>"
        VUSK_LUPDATE_LISTS="${CMAKE_BINARY_DIR}/lupdate")
endfunction()

# Script mode, one area: refresh its pair; a pair the refresh would create without a single
# text (a folder with no user texts) is not created.
if(CMAKE_SCRIPT_MODE_FILE AND VUSK_LUPDATE_AREA)
    foreach(lang en_US zh_CN)
        string(TOLOWER ${lang} suffix)
        set(ts ${VUSK_TS_DIR}/${VUSK_LUPDATE_AREA}_${suffix}.ts)
        set(existed FALSE)
        if(EXISTS ${ts})
            set(existed TRUE)
        endif()
        execute_process(COMMAND ${VUSK_LUPDATE} ${VUSK_LUPDATE_OPTIONS} -target-language ${lang}
            @${VUSK_LUPDATE_LIST} -ts ${ts} RESULT_VARIABLE result)
        if(NOT result EQUAL 0)
            message(FATAL_ERROR "lupdate failed on ${ts}")
        endif()
        file(READ ${ts} content)
        if(NOT existed AND NOT content MATCHES "<message")
            file(REMOVE ${ts})
        endif()
    endforeach()
endif()
