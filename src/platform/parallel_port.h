// The registers of the computer's parallel ports, read through the operating system's own driver.
#pragma once

#include <memory>

#include "foundation/io/io_port.h"

namespace murvel {

// By its I/O address: 888, 889 and 890 are usually the first port's data, status and control register. Null
// when no port has that address or we may not use it, and on systems other than Linux.
std::unique_ptr<IoPort> OpenParallelPortRegister(int address);

}  // namespace murvel
