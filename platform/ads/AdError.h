#pragma once
// Why a load or a show failed: a code and a sentence for the log.

#include <string>

namespace hw {

struct AdError {
    enum Code {
        kInternal = 0,
        kInvalidRequest = 1,  // an empty unit id
        kNoFill = 3,          // the fill draw came up empty
        kAlreadyUsed = 10,    // an interstitial shows once
        kNotReady = 11,       // destroyed, still loading, or another ad is up
    };

    int code = kInternal;
    std::string message;

    // "No fill. (code 3)"
    std::string ToString() const { return message + " (code " + std::to_string(code) + ")"; }
};

}  // namespace hw
