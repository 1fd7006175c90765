# Signs one file (the exe or the MSI) in place with osslsigncode (cmake -P):
#   cmake -DFILE=… -DSIGN_CERT=cert.pem -DSIGN_KEY=key.pem -P Sign.cmake
# No time stamp: that needs a time-stamping server, which a build must not depend on.
foreach(setting FILE SIGN_CERT SIGN_KEY)
    if(NOT DEFINED ${setting})
        message(FATAL_ERROR "Sign.cmake: ${setting} is not set")
    endif()
endforeach()
execute_process(COMMAND osslsigncode sign -certs ${SIGN_CERT} -key ${SIGN_KEY} -n Гелитора
                        -in ${FILE} -out ${FILE}.signed
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    file(REMOVE ${FILE}.signed)
    message(FATAL_ERROR "osslsigncode could not sign ${FILE} (${status}):\n${output}")
endif()
file(RENAME ${FILE}.signed ${FILE})
