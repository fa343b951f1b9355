# Unity batches for the web build. In a batch the files are one translation unit, so file-local
# names (anonymous namespaces, static functions, `using namespace`) of one file meet those of
# another. The sets below name files (relative to src/) that clash that way: no two files of one
# set go into the same batch. A new clash shows as a redefinition or an ambiguous name in a
# Unity/unity_N_cxx.cxx of build/web-cmake: add the two files as a set here.
set(SKYHOP_WEB_UNITY_APART
  # Json: a different JSON type under one name.
  "platform/LocalNotifications.cpp|platform/PlatformSettings.cpp"
  # At, Check: the data loaders' own readers.
  "game/scene/FrontData.cpp|game/scene/PlanePartArt.cpp|game/scene/WorldArt.cpp|game/scene/WorldData.cpp"
  "game/scene/FlowData.cpp|game/scene/FrontData.cpp|game/scene/HangarData.cpp|game/scene/HudData.cpp|game/scene/WorldData.cpp"
  # Box, Circle, NewMesh, kIcon: shape helpers.
  "game/cargo/CallerLook.cpp|game/scene/PlanePartArt.cpp"
  "game/scene/PlanePartArt.cpp|game/scene/WorldArt.cpp"
  "game/scene/OrdersBuilder.cpp|game/scene/PlanePartArt.cpp"
  # IconButton, OnClick, Popup, RegisterShapes, RoundBox, RoundSprite, Segment, ShapeSprite: UI builders.
  "game/scene/HangarBuilder.cpp|game/scene/OrdersBuilder.cpp|game/scene/TutorialBuilder.cpp|game/scene/FrontUiKit.cpp"
  "game/scene/FlowBuilder.cpp|game/scene/FrontBuilder.cpp|game/scene/HangarBuilder.cpp"
  "game/scene/OrdersBuilder.cpp|game/scene/TutorialBuilder.cpp"
  # InTutorial, Index, Reader, SetShown, Show.
  "game/building/TemplateObject.cpp|game/cargo/AirportRequestHandler.cpp"
  "game/building/PlaneCatalogue.cpp|game/cargo/OrderBook.cpp"
  "game/flight/DecreaseThrotal.cpp|game/flight/Runway.cpp|game/flow/GameManager.cpp|game/flow/GameManagerModes.cpp|game/flow/TutorialManager.cpp"
  "game/cargo/runwayOrder.cpp|game/flight/DigitDisplayers.cpp"
)
# Files that open one UI helper namespace (`using namespace FrontUi`) stay apart from those that
# open the other (`using namespace SceneUi`): both have a Label.
foreach(_front game/scene/FrontBuilder.cpp game/scene/MenuScene.cpp)
  foreach(_scene game/scene/IslandsBuild.cpp game/scene/TutorialBuilder.cpp game/scene/OrdersBuilder.cpp
                 game/scene/FlightTestScene.cpp game/scene/FlowBuilder.cpp game/scene/AirportBuilder.cpp)
    list(APPEND SKYHOP_WEB_UNITY_APART "${_front}|${_scene}")
  endforeach()
endforeach()

# Fills each target's batches in source order, a file going into the first batch that has room
# and none of the files it clashes with (CMake's own batching knows no clashes).
function(skyhop_web_unity_groups)
  set(_src_dir ${CMAKE_SOURCE_DIR}/src)
  foreach(_target skyhop_engine skyhop_platform skyhop_game skyhop_app)
    if(NOT TARGET ${_target})
      continue()
    endif()
    set_target_properties(${_target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    get_target_property(_sources ${_target} SOURCES)
    set(_count 0)
    foreach(_source IN LISTS _sources)
      if(NOT _source MATCHES "\\.cpp$")
        continue()
      endif()
      file(RELATIVE_PATH _rel ${_src_dir} ${_source})
      # The files this one must not meet.
      set(_avoid "")
      foreach(_set IN LISTS SKYHOP_WEB_UNITY_APART)
        string(REPLACE "|" ";" _members "${_set}")
        if(_rel IN_LIST _members)
          list(APPEND _avoid ${_members})
        endif()
      endforeach()
      set(_chosen -1)
      if(_count GREATER 0)
        math(EXPR _last "${_count} - 1")
        foreach(_g RANGE ${_last})
          list(LENGTH _group_${_g} _size)
          if(_size GREATER_EQUAL SKYHOP_WEB_UNITY_BATCH)
            continue()
          endif()
          set(_clash FALSE)
          foreach(_other IN LISTS _group_${_g})
            if(_other IN_LIST _avoid)
              set(_clash TRUE)
              break()
            endif()
          endforeach()
          if(NOT _clash)
            set(_chosen ${_g})
            break()
          endif()
        endforeach()
      endif()
      if(_chosen EQUAL -1)
        set(_chosen ${_count})
        set(_group_${_chosen} "")
        math(EXPR _count "${_count} + 1")
      endif()
      list(APPEND _group_${_chosen} ${_rel})
      set_source_files_properties(${_source} DIRECTORY ${_src_dir} PROPERTIES UNITY_GROUP ${_target}_${_chosen})
    endforeach()
  endforeach()
endfunction()

# Most of a batch's time went to instantiating the data loaders' field lists (ReflectFields), which
# their headers define inline, again in every batch. In the game's precompiled header (clang
# instantiates its templates there) that is done once: a batch of 16 files compiles in 49 s
# instead of 78 s on one core.
function(skyhop_web_game_pch)
  if(TARGET skyhop_game AND SKYHOP_PCH)
    file(GLOB _headers ${CMAKE_SOURCE_DIR}/src/game/scene/*Data.h)
    list(APPEND _headers ${CMAKE_SOURCE_DIR}/src/game/scene/ServicesBuilder.h
      ${CMAKE_SOURCE_DIR}/src/game/scene/TutorialBuilder.h)
    target_precompile_headers(skyhop_game PRIVATE ${_headers})
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL skyhop_web_game_pch)

if(SKYHOP_WEB_UNITY_BATCH GREATER 0)
  # The targets exist only once src/ has been read: run at the end of the top folder.
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL skyhop_web_unity_groups)
endif()
