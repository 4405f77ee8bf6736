// Stand-ins for what a lab plugs in or plays.
#pragma once

#include <string>
#include <string_view>

namespace murvel::test {

// An AVI file of one second of green video, 64 pixels square.
std::string GreenClip();

// A response box on a pseudo-terminal. It throws when the system refuses.
class ResponseBox {
public:
    ResponseBox();
    ResponseBox(const ResponseBox&) = delete;
    ResponseBox& operator=(const ResponseBox&) = delete;
    ~ResponseBox();

    std::string Device() const;
    void Send(std::string_view bytes) const;

private:
    int m_terminal;
};

}  // namespace murvel::test
