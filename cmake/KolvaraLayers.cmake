# kolvara_check_layers(): the rules of the source's layers. The atlas, the teachers' engine
# and the editor's model draw and read maps with Qt Gui only. The engine's rooms link
# downwards only (the quiz folder's rules, text, picture, quiz, geo, web), and the quiz
# folder's code, the web page and the editor's model need none of the open data.
function(kolvara_check_layers)
    kolvara_forbid_links(kolvara_atlas Qt6::Widgets)
    if(NOT TARGET kolvara_engine)
        return() # a build without the teachers' tools
    endif()
    kolvara_forbid_links(kolvara_engine_quiz_rules Qt6::Widgets kolvara_engine_text
                         kolvara_engine_picture kolvara_engine_quiz kolvara_engine_geo)
    kolvara_forbid_links(kolvara_engine_text Qt6::Widgets Qt6::Gui kolvara_engine_picture
                         kolvara_engine_quiz kolvara_engine_geo)
    kolvara_forbid_links(kolvara_engine_picture Qt6::Widgets kolvara_engine_quiz
                         kolvara_engine_geo)
    kolvara_forbid_links(kolvara_engine_quiz Qt6::Widgets kolvara_engine_geo)
    kolvara_forbid_links(kolvara_engine_geo Qt6::Widgets kolvara_engine_quiz)
    kolvara_forbid_links(kolvara_engine_web Qt6::Widgets kolvara_engine_geo)
    kolvara_forbid_links(kolvara_engine Qt6::Widgets)
    # The editor's window draws "Nový kvíz z mapy…" from the open data; its model does not.
    kolvara_forbid_links(kolvara_editor_model Qt6::Widgets kolvara_engine_geo)
endfunction()

# kolvara_forbid_links(TARGET FORBIDDEN...): fails the configure when TARGET links one of
# FORBIDDEN, directly or through any library it links, so the layers of the source stay
# apart by the build's rule rather than by habit.
function(kolvara_forbid_links target)
    if(NOT TARGET ${target})
        message(FATAL_ERROR "kolvara_forbid_links: no target ${target}")
    endif()
    set(forbidden "")
    foreach(name IN LISTS ARGN)
        _kolvara_real_target(${name} name)
        list(APPEND forbidden ${name})
    endforeach()
    set(seen "")
    set(queue ${target})
    while(queue)
        list(POP_FRONT queue current)
        _kolvara_real_target(${current} current)
        if(current IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${current})
        set(links "")
        foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(value ${current} ${property})
            if(value)
                list(APPEND links ${value})
            endif()
        endforeach()
        foreach(link IN LISTS links)
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" link "${link}")
            if(NOT TARGET "${link}")
                continue() # a plain library, a flag, or a condition of the link
            endif()
            _kolvara_real_target(${link} real)
            if(real IN_LIST forbidden)
                message(FATAL_ERROR "${target} must not link ${link} (${current} links it)")
            endif()
            list(APPEND queue ${real})
        endforeach()
    endwhile()
endfunction()

# The target an alias (Qt::Widgets, say) stands for.
function(_kolvara_real_target name out)
    if(TARGET ${name})
        get_target_property(aliased ${name} ALIASED_TARGET)
        if(aliased)
            set(name ${aliased})
        endif()
    endif()
    set(${out} ${name} PARENT_SCOPE)
endfunction()
