#pragma once
// Facts about the machine the game runs on.

#include <string>

namespace hw {

class SystemInfo {
public:
    // Installed memory in megabytes; 0 when it cannot be told.
    static int systemMemorySize();
    // Pins systemMemorySize() to mb; a negative value goes back to the real one.
    static void SetSystemMemorySizeForTesting(int mb);

    // 32 lowercase hex digits, random, made on first use and kept in the data
    // folder ("device-id"), so it stays the same across runs. Never derived from
    // the hardware: deleting the file gives the player a new identity.
    static std::string deviceUniqueIdentifier();
    // Forgets the id held in memory, as a new process would.
    static void ResetDeviceIdentifierForTesting();
};

}  // namespace hw
