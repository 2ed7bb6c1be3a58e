#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace nettora::cli {

// "R 1 234.50": an amount as the readable output prints it.
std::string money(double amount);

// Two aligned columns of label and value for the readable output.
class TextTable {
public:
    void row(std::string label, std::string value) { rows_.emplace_back(std::move(label), std::move(value)); }
    void blank() { rows_.emplace_back(std::string(), std::string()); }
    void print(std::ostream& out) const;

private:
    std::vector<std::pair<std::string, std::string>> rows_;
};

} // namespace nettora::cli
