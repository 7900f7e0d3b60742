// Reading and writing the text form of animator transitions.
#include "engine/anim/anim_transition.h"

#include "engine/anim/anim_text.h"

namespace engine {

// Turns transition text into an AnimTransition and back. Parsing splits the text into tokens and
// walks them with one index through FROM -> TO, the optional exit time and the optional
// conditions, each part moving the index past what it used. The result is built in a local and
// moved to `out` at the very end, so a failed parse leaves the caller's transition as it was.
// Printing writes the same parts in the same order, so a change to the grammar has to be made on
// both sides.
bool AnimTransition::parse(std::string_view text, AnimTransition& out, std::string& error) {
    std::vector<std::string> t;
    if (!AnimText::split(text, t, error)) return false;
    auto fail = [&](const std::string& why) {
        error = "transition \"" + std::string(text) + "\": " + why;
        return false;
    };
    if (t.size() < 3 || t[1] != "->" || t[0].empty() || t[2].empty())
        return fail("it starts with FROM -> TO");
    if (t[2] == "*") return fail("the target must be a state");
    AnimTransition tr;
    tr.from = t[0];
    tr.to = t[2];
    std::size_t i = 3;
    if (i < t.size() && t[i] == "on") {
        if (i + 1 >= t.size() || t[i + 1] != "end") return fail("\"on\" must be followed by end");
        tr.exit_time = 1.0f;
        i += 2;
    } else if (i < t.size() && t[i] == "at") {
        if (i + 1 >= t.size() || !AnimText::number(t[i + 1], tr.exit_time) || tr.exit_time < 0)
            return fail("\"at\" needs a normalised time of 0 or more");
        i += 2;
    }
    if (i < t.size()) {
        if (t[i] != "when") return fail("unexpected \"" + t[i] + "\"");
        ++i;
        while (true) {
            if (i >= t.size()) return fail("a condition is missing");
            AnimCondition c;
            std::string name = t[i];
            // The comparison form needs two more tokens after the name. A cut-off "when speed >"
            // therefore falls through to the plain-name branch, and the ">" left over is then
            // refused because it is not "and".
            if (i + 2 < t.size() && (t[i + 1] == ">" || t[i + 1] == "<")) {
                c.parameter = name;
                c.op = t[i + 1] == ">" ? AnimCondition::Op::Greater : AnimCondition::Op::Less;
                if (!AnimText::number(t[i + 2], c.threshold))
                    return fail("\"" + t[i + 2] + "\" is not a number");
                i += 3;
            } else {
                // A lone "!" keeps its mark so that the check below can refuse it; "!grounded"
                // becomes IsFalse on "grounded".
                if (name.size() > 1 && name[0] == '!') {
                    c.op = AnimCondition::Op::IsFalse;
                    name.erase(0, 1);
                }
                if (name.empty() || name == "!" || name == "and")
                    return fail("a condition is missing");
                c.parameter = name;
                i += 1;
            }
            tr.conditions.push_back(std::move(c));
            if (i >= t.size()) break;
            if (t[i] != "and")
                return fail("conditions are joined with \"and\", not \"" + t[i] + "\"");
            ++i;
        }
    }
    // Without an exit clause exit_time keeps its default of -1, so a negative value here means
    // none was given.
    if (tr.conditions.empty() && tr.exit_time < 0)
        return fail("it needs a condition or an exit time");
    out = std::move(tr);
    return true;
}

std::string AnimTransition::to_text() const {
    std::string s =
        (from_any() ? std::string("*") : AnimText::quote(from)) + " -> " + AnimText::quote(to);
    // Exactly 1 has its own wording, so a transition authored as "at 1" is printed as "on end";
    // both parse to the same value.
    if (exit_time == 1.0f)
        s += " on end";
    else if (exit_time >= 0)
        s += " at " + AnimText::format(exit_time);
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const AnimCondition& c = conditions[i];
        s += i == 0 ? " when " : " and ";
        switch (c.op) {
            case AnimCondition::Op::IsTrue:
                s += AnimText::quote(c.parameter);
                break;
            case AnimCondition::Op::IsFalse:
                s += "!" + AnimText::quote(c.parameter);
                break;
            case AnimCondition::Op::Greater:
                s += AnimText::quote(c.parameter) + " > " + AnimText::format(c.threshold);
                break;
            case AnimCondition::Op::Less:
                s += AnimText::quote(c.parameter) + " < " + AnimText::format(c.threshold);
                break;
        }
    }
    return s;
}

}  // namespace engine
