# Makes Гелитора.msi from the built exe (cmake -P, called by the gelitora_msi target and by the
# upgrade test with other versions):
#   cmake -DEXE=… -DNOTE=… -DICON=… -DWXS=… -DVERSION=0.0.0.2 -DAUTHOR=… -DARCH=x86|x64
#         -DOUT=…/Гелитора.msi [-DSIGN_CERT=… -DSIGN_KEY=…] -P MakeMsi.cmake
#
# Windows Installer compares only the first three fields of a version, so 0.0.0.1 and 0.0.0.2
# would install side by side. The program's version is major.minor.patch.revision with the patch
# always 0 (it shows as major.minor(2 digits).revision(4 digits)), so the installer's version is
# major.minor.revision: 0.0.0.2 is 0.0.2, 1.2.0.15 is 1.2.15.
#
# wixl cannot write non-ASCII table strings (they come out empty) nor read non-ASCII file names or
# absolute paths, so: the sources are copied under ASCII names beside the .wxs, the tables get
# ASCII stand-ins, and msibuild then sets the database's code page to 1251 and writes the Russian
# names. The summary information stays ASCII.
foreach(setting EXE NOTE ICON WXS VERSION AUTHOR ARCH OUT)
    if(NOT DEFINED ${setting})
        message(FATAL_ERROR "MakeMsi.cmake: ${setting} is not set")
    endif()
endforeach()

string(REPLACE "." ";" fields "${VERSION}")
list(LENGTH fields count)
if(NOT count EQUAL 4)
    message(FATAL_ERROR "version ${VERSION} is not major.minor.patch.revision")
endif()
list(GET fields 0 major)
list(GET fields 1 minor)
list(GET fields 2 patch)
list(GET fields 3 revision)
if(NOT patch EQUAL 0 OR major GREATER 255 OR minor GREATER 255 OR revision GREATER 65535)
    message(FATAL_ERROR "version ${VERSION} has no installer version: the patch must be 0, "
                        "major and minor at most 255, the revision at most 65535")
endif()
set(msi_version "${major}.${minor}.${revision}")

file(READ "${WXS}" wxs)
string(REGEX MATCH "UpgradeCode=\"([-0-9a-fA-F]+)\"" found "${wxs}")
string(TOUPPER "{${CMAKE_MATCH_1}}" upgrade_code)
set(stage "${OUT}.stage")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY_FILE "${EXE}" "${stage}/gelitora.exe")
file(COPY_FILE "${NOTE}" "${stage}/readme.txt")
file(COPY_FILE "${ICON}" "${stage}/gelitora.ico")
file(COPY_FILE "${WXS}" "${stage}/gelitora.wxs")

# The maker's name goes in after the build like the other names; the summary keeps it if ASCII.
string(REPLACE "'" "’" author_sql "${AUTHOR}")
if(AUTHOR MATCHES "^[ -~]*$")
    set(author_ascii "${AUTHOR}")
else()
    set(author_ascii "Gelitora")
endif()

function(run)
    execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${stage}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGV0} failed (${status}):\n${output}")
    endif()
endfunction()

# A 64-bit program goes to the 64-bit Program Files.
if(ARCH STREQUAL "x64")
    set(program_files ProgramFiles64Folder)
    set(win64 yes)
else()
    set(program_files ProgramFilesFolder)
    set(win64 no)
endif()
run(wixl -a ${ARCH} -D Version=${msi_version} -D ProgramFiles=${program_files} -D Win64=${win64} -D "Manufacturer=${author_ascii}"
    -D Exe=gelitora.exe -D Note=readme.txt -D Icon=gelitora.ico -o gelitora.msi gelitora.wxs)

file(WRITE "${stage}/_ForceCodepage.idt" "\r\n\r\n1251\t_ForceCodepage\r\n")
run(msibuild gelitora.msi -i _ForceCodepage.idt)

# The Russian names; a file or folder name is "SHORT|Long" (8.3 first). The shortcut becomes a
# plain one: wixl writes every shortcut as advertised (its target the feature).
set(updates
    "UPDATE `Property` SET `Value`='Гелитора' WHERE `Property`='ProductName'"
    "UPDATE `Property` SET `Value`='${author_sql}' WHERE `Property`='Manufacturer'"
    "UPDATE `Directory` SET `DefaultDir`='GELITORA|Гелитора' WHERE `Directory`='INSTALLDIR'"
    "UPDATE `File` SET `FileName`='GELITORA.EXE|Гелитора.exe' WHERE `File`='GelitoraExe'"
    "UPDATE `File` SET `FileName`='PROCHTI.TXT|ПРОЧТИ.txt' WHERE `File`='ReadMe'"
    "UPDATE `Shortcut` SET `Name`='GELITORA|Гелитора', `Target`='[#GelitoraExe]', `Description`='Калькулятор скорости введения препаратов' WHERE `Shortcut`='StartMenuShortcut'"
    "UPDATE `Feature` SET `Title`='Гелитора' WHERE `Feature`='Complete'"
    "UPDATE `LaunchCondition` SET `Description`='Установлена более новая версия Гелиторы.' WHERE `Condition`='NOT WIX_DOWNGRADE_DETECTED'"
    "UPDATE `LaunchCondition` SET `Description`='Гелитора работает в Windows 7 и новее.' WHERE `Condition`='Installed OR VersionNT >= 601'"
    # Another build of the same version replaces the installed one too (each build has its own
    # product code): the upgrade search includes its upper version (attribute 512, "maximum
    # inclusive"). The attributes are part of the row's key, so the row is replaced.
    "DELETE FROM `Upgrade` WHERE `ActionProperty`='WIX_UPGRADE_DETECTED'"
    "INSERT INTO `Upgrade` (`UpgradeCode`, `VersionMax`, `Attributes`, `ActionProperty`) VALUES ('${upgrade_code}', '${msi_version}', 513, 'WIX_UPGRADE_DETECTED')"
)
set(queries)
foreach(update IN LISTS updates)
    list(APPEND queries -q "${update}")
endforeach()
run(msibuild gelitora.msi ${queries})

if(SIGN_CERT AND SIGN_KEY)
    execute_process(COMMAND ${CMAKE_COMMAND} -DFILE=${stage}/gelitora.msi
                            -DSIGN_CERT=${SIGN_CERT} -DSIGN_KEY=${SIGN_KEY}
                            -P ${CMAKE_CURRENT_LIST_DIR}/Sign.cmake
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "signing the MSI failed")
    endif()
endif()

file(RENAME "${stage}/gelitora.msi" "${OUT}")
file(REMOVE_RECURSE "${stage}")
