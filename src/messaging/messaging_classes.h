// Makes the messages readable from connections and GameSafe files.
#pragma once

namespace murvel {

// Registers every class that a message can hold, those of the lower layers included.
void RegisterMessagingClasses();

}  // namespace murvel
