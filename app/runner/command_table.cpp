// The runner's command rows and the listing `help` prints.
#include "app/runner/command_table.h"

#include <algorithm>
#include <stdexcept>

#include "app/runner/script_runner.h"

namespace runner {

void CommandCall::print(const std::string& text) const {
    runner.print(text);
}

void CommandTable::add(Command command) {
    if (find(command.name)) throw std::logic_error("runner command added twice: " + command.name);
    rows_.push_back(std::move(command));
}

const Command* CommandTable::find(std::string_view name) const {
    for (const Command& c : rows_)
        if (c.name == name) return &c;
    return nullptr;
}

std::string CommandTable::listing() const {
    // A very long usage does not push every summary off to the right.
    constexpr std::size_t kMaxColumn = 40;
    std::size_t width = 0;
    for (const Command& c : rows_)
        if (c.usage.size() <= kMaxColumn) width = std::max(width, c.usage.size());
    std::string out;
    for (const Command& c : rows_) {
        const std::size_t pad = c.usage.size() < width ? width - c.usage.size() : 0;
        out += c.usage + std::string(pad + 2, ' ') + c.summary + '\n';
    }
    return out;
}

}  // namespace runner
