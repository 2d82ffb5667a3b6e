// SPDX-License-Identifier: MIT
#pragma once
// Sets an environment variable for the life of a scope and gives back its old value (or unsets
// it) at the end, so that a failing test leaves no trace in the next.
#include <cstdlib>
#include <optional>
#include <string>

namespace swh::test {

class ScopedEnv {
public:
    // `value` nullopt unsets the variable for the scope.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_.c_str(), old_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

} // namespace swh::test
