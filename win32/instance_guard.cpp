#include "win32/instance_guard.h"

#include "win32/text.h"

#include <string>

namespace gelitora::win32 {

InstanceGuard::InstanceGuard(std::string_view name)
{
    // The system releases the name when the process ends, however it ends: nothing goes stale.
    const std::wstring sessionName = L"Local\\" + widen(name);
    m_mutex = CreateMutexW(nullptr, FALSE, sessionName.c_str());
    m_anotherIsRunning = m_mutex && GetLastError() == ERROR_ALREADY_EXISTS;
}

InstanceGuard::~InstanceGuard()
{
    if (m_mutex)
        CloseHandle(m_mutex);
}

} // namespace gelitora::win32
