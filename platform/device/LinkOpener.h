#pragma once
// Hands a link to the system's browser: natively by starting the opener
// command (`xdg-open` unless set otherwise) with the link as its last
// argument; in a browser build, in a new tab with window.open. The link has
// been checked by the caller. False, with a warning logged, when it could not
// be handed over.

#include <string>
#include <vector>

namespace hw {

bool OpenLink(std::vector<std::string> opener, const std::string& url);

}  // namespace hw
