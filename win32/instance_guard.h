#pragma once

// One copy of the program per user session: a named mutex in the session's namespace.

#include <windows.h>

#include <string_view>

namespace gelitora::win32 {

class InstanceGuard
{
public:
    explicit InstanceGuard(std::string_view name);
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard &) = delete;
    InstanceGuard &operator=(const InstanceGuard &) = delete;

    // Whether another copy already holds the name.
    bool anotherIsRunning() const { return m_anotherIsRunning; }

private:
    HANDLE m_mutex = nullptr;
    bool m_anotherIsRunning = false;
};

} // namespace gelitora::win32
