/*
 * Gathers load faults in the order they are added and renders them as text. An empty list is what
 * counts as success.
 */
#include "platform/loader/LoadReport.h"

#include "platform/log/Debug.h"

namespace hw {

// An empty pointer is shown as "/", giving "a.json:/: text" for a fault of the whole document.
std::string LoadMessage::ToString() const {
    return file + ":" + (pointer.empty() ? "/" : pointer) + ": " + text;
}

void LoadReport::Add(std::string file, std::string pointer, std::string text) {
    messages_.push_back({std::move(file), std::move(pointer), std::move(text)});
}

void LoadReport::Append(const LoadReport& other) {
    messages_.insert(messages_.end(), other.messages_.begin(), other.messages_.end());
}

// Searches the rendered line, so a fragment can match the file or pointer as well as the text.
bool LoadReport::Contains(const std::string& fragment) const {
    for (const LoadMessage& m : messages_)
        if (m.ToString().find(fragment) != std::string::npos) return true;
    return false;
}

std::string LoadReport::Text() const {
    std::string out;
    for (const LoadMessage& m : messages_) out += m.ToString() + "\n";
    return out;
}

void LoadReport::LogAll() const {
    for (const LoadMessage& m : messages_) Debug::LogError(m.ToString());
}

}  // namespace hw
