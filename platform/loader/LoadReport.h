#pragma once
// What went wrong while reading a scene, template or data file: one message per
// fault, each naming the file and the JSON pointer of the value at fault.
// Readers keep going after a fault so a file's every fault is reported at once.

#include <string>
#include <vector>

namespace hw {

struct LoadMessage {
    std::string file;
    std::string pointer;  // "" is the whole document
    std::string text;

    // "file:/pointer: text"
    std::string ToString() const;
};

class LoadReport {
public:
    void Add(std::string file, std::string pointer, std::string text);
    void Append(const LoadReport& other);

    bool ok() const { return messages_.empty(); }
    const std::vector<LoadMessage>& messages() const { return messages_; }
    // True when some message contains the fragment.
    bool Contains(const std::string& fragment) const;
    // Every message on its own line.
    std::string Text() const;
    // Logs every message as an error.
    void LogAll() const;

private:
    std::vector<LoadMessage> messages_;
};

}  // namespace hw
