/*
 * Parses the text as JSON and hands it to the loader's value reader with a report of its own; on a
 * failed read, the first message in that report becomes the error.
 */
#include "platform/loader/ValueText.h"

#include "platform/datafile/DataFile.h"
#include "platform/loader/LoadReport.h"
#include "platform/loader/internal/ValueReader.h"

namespace hw {

bool ReadValueText(const std::string& text, const TypeDesc& desc, const RefResolver& resolve,
                   Value& out, std::string& error) {
    Json j;
    if (!datafile::Parse(text, j, error)) return false;
    LoadReport report;
    loader::ValueContext ctx{"", &report, resolve, true};
    if (loader::ReadValue(j, desc, "", ctx, out)) return true;
    error = report.messages().empty() ? "bad value" : report.messages().front().text;
    return false;
}

}  // namespace hw
