# What a Windows program carries in its executable: an application manifest (common
# controls 6, run as the invoking user, per-monitor DPI awareness), the icon and the version
# information. Only for Windows builds; included once every program target exists.
if(NOT WIN32)
    return()
endif()
enable_language(RC)

set(KOLVARA_WINDOWS_DIR ${PROJECT_SOURCE_DIR}/packaging/windows)

# TARGET ICON FILE_DESCRIPTION: adds the resources to TARGET when it exists.
function(kolvara_windows_resources target icon description)
    if(NOT TARGET ${target})
        return()
    endif()
    set(KOLVARA_RC_NAME ${target})
    set(KOLVARA_RC_DESCRIPTION ${description})
    set(KOLVARA_RC_ICON ${KOLVARA_WINDOWS_DIR}/${icon})
    set(KOLVARA_RC_MANIFEST ${PROJECT_BINARY_DIR}/windows/${target}.exe.manifest)
    configure_file(${KOLVARA_WINDOWS_DIR}/app.manifest.in ${KOLVARA_RC_MANIFEST} @ONLY)
    configure_file(${KOLVARA_WINDOWS_DIR}/app.rc.in ${PROJECT_BINARY_DIR}/windows/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${PROJECT_BINARY_DIR}/windows/${target}.rc)
    set_property(SOURCE ${PROJECT_BINARY_DIR}/windows/${target}.rc APPEND PROPERTY
                 OBJECT_DEPENDS ${KOLVARA_RC_ICON} ${KOLVARA_RC_MANIFEST})
endfunction()

kolvara_windows_resources(kolvara kolvara.ico "Kolvara – mapový kvíz miest")
kolvara_windows_resources(kolvara-editor kolvara-editor.ico "Kolvara – editor kvízov")
kolvara_windows_resources(kolvara-mapmaker kolvara.ico "Kolvara – tvorba máp kvízu")
kolvara_windows_resources(kolvara-otvor kolvara.ico "Kolvara – výber a otvorenie kvízu")
kolvara_windows_resources(Kolvara kolvara.ico "Kolvara – výber a otvorenie kvízu")
# The quiz, the editor and the opener are window programs; the map maker is a console program.
foreach(target kolvara kolvara-editor kolvara-otvor Kolvara)
    if(TARGET ${target})
        set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
    endif()
endforeach()
