# Debian's hardening flags for Release and RelWithDebInfo builds, the ones the package is made
# from. They are what `dpkg-buildflags` gives on Debian 12 with bindnow added
# (DEB_BUILD_MAINT_OPTIONS=hardening=+all):
#   compile  -fstack-protector-strong -Wformat -Werror=format-security
#            -Wdate-time -D_FORTIFY_SOURCE=2 (fortify needs optimisation: -O2 or -O3 here)
#   link     -Wl,-z,relro -Wl,-z,now, and a position-independent executable (-pie)
# They are usage requirements of the target gelitora_hardening, which gelitora_harden_targets()
# links to every target the project builds, so no global flag variable is touched. Debug builds
# (the asan preset) and the fuzz build go without: the sanitizers check more, and fortify wants
# optimisation and clashes with their interceptors. So do builds for other than ELF systems
# (a Windows build with MinGW would need its own stack-protector library).
include(CheckPIESupported)

add_library(gelitora_hardening INTERFACE)

set(_gelitora_hardened_configs "$<CONFIG:Release,RelWithDebInfo>")
if(GELITORA_SANITIZE OR GELITORA_FUZZ OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   OR NOT CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    set(GELITORA_HARDENING OFF)
else()
    set(GELITORA_HARDENING ON)
    # Turns the target property POSITION_INDEPENDENT_CODE into -pie when an executable links.
    check_pie_supported(LANGUAGES CXX)
    set(_gelitora_hardening_flags
        -fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
    target_compile_options(gelitora_hardening INTERFACE
        "$<${_gelitora_hardened_configs}:${_gelitora_hardening_flags}>")
    target_compile_definitions(gelitora_hardening INTERFACE
        "$<${_gelitora_hardened_configs}:_FORTIFY_SOURCE=2>")
    target_link_options(gelitora_hardening INTERFACE
        "$<${_gelitora_hardened_configs}:LINKER:-z,relro;LINKER:-z,now>")
endif()

# Whether this build's program carries the flags (its test checks them when it does).
if(GELITORA_HARDENING AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
    set(GELITORA_HARDENED_BUILD ON)
else()
    set(GELITORA_HARDENED_BUILD OFF)
endif()

# Links gelitora_hardening to every library and executable defined under the source tree, and
# makes them position-independent. Called once at the end of the top-level CMakeLists.txt, so
# that a target added later in any folder is hardened without a line of its own.
function(gelitora_harden_targets)
    if(NOT GELITORA_HARDENING)
        return()
    endif()
    set(directories ${PROJECT_SOURCE_DIR})
    while(directories)
        list(POP_FRONT directories directory)
        get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
        list(APPEND directories ${subdirectories})
        get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type MATCHES "^(EXECUTABLE|(STATIC|SHARED|MODULE|OBJECT)_LIBRARY)$")
                # The property, not target_link_libraries(): a target's own folder may use
                # either signature of that command, and the two cannot be mixed.
                set_property(TARGET ${target} APPEND PROPERTY LINK_LIBRARIES gelitora_hardening)
                set_property(TARGET ${target} PROPERTY POSITION_INDEPENDENT_CODE ON)
            endif()
        endforeach()
    endwhile()
endfunction()
