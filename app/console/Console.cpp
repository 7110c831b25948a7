/*
 * Runs a console script in two passes. The first splits each line into words, finds the command
 * they begin with and checks its arguments, collecting steps; the second runs the steps in order.
 * A mistake on the last line therefore stops the script before its first step has any effect. The
 * result is 0 when all steps succeed, 1 at the first failed expectation, and 2 for a bad script or
 * a command's error.
 */
#include "app/console/Console.h"

#include <ostream>
#include <sstream>

namespace app {

// Quotes and "#" are special only where a word would begin: a#b is one word, while a "#" after a
// space drops the rest of the line. Only an unclosed quote returns false.
bool SplitWords(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                // A backslash escapes just a quote or another backslash; before other characters
                // it stays in the word, so "\n" remains two characters.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                } else if (q == '"') {
                    closed = true;
                    break;
                } else {
                    word += q;
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            // Added even when empty, so "" can stand as an argument of its own.
            words.push_back(std::move(word));
        } else {
            std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
            words.emplace_back(line.substr(start, i - start));
        }
    }
    return true;
}

namespace {

// `command` points into the list ConsoleCommands keeps, which outlives the steps.
struct Step {
    int line = 0;
    const Command* command = nullptr;
    Command::Args args;
};

// The command whose name is the longest run of leading words.
const Command* Match(const std::vector<std::string>& words, std::size_t& nameWords) {
    const Command* best = nullptr;
    nameWords = 0;
    for (const Command& command : ConsoleCommands()) {
        std::vector<std::string> name;
        std::string ignored;
        SplitWords(command.name, name, ignored);
        // Skipping names longer than the line also keeps the comparison below from reading past
        // the end of `words`.
        if (name.size() > words.size() || name.size() <= nameWords) continue;
        if (std::equal(name.begin(), name.end(), words.begin())) {
            best = &command;
            nameWords = name.size();
        }
    }
    return best;
}

}  // namespace

int RunScript(std::string_view scriptName, std::string_view text, std::ostream& out,
              std::ostream& err) {
    std::vector<Step> steps;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    auto where = [&](int n) { return std::string(scriptName) + ":" + std::to_string(n) + ": "; };
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so messages give the line as an editor shows it.
        ++number;
        std::vector<std::string> words;
        std::string error;
        if (!SplitWords(line, words, error)) {
            err << where(number) << error << "\n";
            return 2;
        }
        if (words.empty()) continue;
        std::size_t nameWords = 0;
        const Command* command = Match(words, nameWords);
        if (!command) {
            err << where(number) << "unknown command \"" << words[0] << "\"\n";
            return 2;
        }
        Command::Args args(words.begin() + static_cast<std::ptrdiff_t>(nameWords), words.end());
        // The count is tested before the check runs, so checks can index their required arguments
        // freely.
        if (args.size() < command->minArgs || args.size() > command->maxArgs) {
            err << where(number) << "usage: " << command->name << " " << command->usage << "\n";
            return 2;
        }
        if (command->check) {
            if (std::string problem = command->check(args); !problem.empty()) {
                err << where(number) << problem << "\n";
                return 2;
            }
        }
        steps.push_back({number, command, std::move(args)});
    }
    for (const Step& step : steps) {
        Outcome outcome = step.command->run(step.args, out);
        if (outcome.kind == Outcome::Kind::ExpectFailed) {
            err << where(step.line) << outcome.message << "\n";
            return 1;
        }
        if (outcome.kind == Outcome::Kind::Error) {
            err << where(step.line) << outcome.message << "\n";
            return 2;
        }
    }
    return 0;
}

}  // namespace app
