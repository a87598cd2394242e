#pragma once
// What a load asks for: targeting keywords. House ads ignore them; they are
// kept so a request reads as it would against a served network.

#include <string>
#include <utility>
#include <vector>

namespace hw {

struct AdRequest {
    std::vector<std::string> keywords;

    AdRequest& AddKeyword(std::string keyword) {
        keywords.push_back(std::move(keyword));
        return *this;
    }
};

}  // namespace hw
