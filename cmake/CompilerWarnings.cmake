# Warnings for the project's own targets; call gelitora_warnings(target).
# The presets turn warnings into errors, so that CI stops on a new one.
option(GELITORA_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(gelitora_warnings target)
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
        if(GELITORA_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE -Werror)
        endif()
    elseif(MSVC)
        target_compile_options(${target} PRIVATE /W4 /utf-8)
        if(GELITORA_WARNINGS_AS_ERRORS)
            target_compile_options(${target} PRIVATE /WX)
        endif()
    endif()
endfunction()
