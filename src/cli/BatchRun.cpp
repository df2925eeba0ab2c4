/*
 * Plays a duty through the balance and selection sessions, with a Form taking the place of the
 * controls. Two adapters each pair a Form with a session and turn the duty's keys into form input
 * and session calls. runDuty carries out the duty's steps, and Calculate passes the balance to a
 * new selection dialog; handOverForDuty stops at that case, while rankDuty repeats the hand-over
 * for each model. A dialog is opened first, then given the duty, then worked, so that the duty's
 * values go on top of the opened state.
 */
#include "cli/BatchRun.h"

#include "balance/BalanceFields.h"
#include "balance/BalanceSession.h"
#include "balance/HeatingEstimate.h"
#include "cli/Form.h"
#include "selection/SelectionFields.h"
#include "selection/SelectionOpening.h"
#include "selection/SelectionSession.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace kordel::cli {

namespace {

// ---- The heat balance dialog ------------------------------------------------

class BalanceDialog {
    ReferenceData& m_data;
    Form m_form;

public:
    BalanceDialog(ReferenceData& data, Dialogs& dialogs) : m_data(data), m_form(dialogs), session(m_form, dialogs)
    {
        m_form.bind(session.balance());
        m_form.setItems("mediumName1", {"水", "其它"});
        m_form.setItems("mediumName2", {"水", "其它"});
    }

    // Declared after m_form because members are constructed in declaration order and the session's
    // constructor takes the form.
    BalanceSession session;

    void open() { session.open(m_data); }

    // The duty's balance keys in the order of the dialog.
    void applyDuty(const Duty& d)
    {
        // find gives a negative index for a name the list lacks; that name is typed as free text
        // instead.
        if (d.companyName) {
            const int i = m_form.find("companyName", *d.companyName);
            if (i >= 0)
                m_form.select("companyName", i);
            else
                m_form.type("companyName", *d.companyName);
        }
        if (d.mediumName1)
            chooseMedium(0, *d.mediumName1);
        if (d.mediumName2)
            chooseMedium(1, *d.mediumName2);
        if (d.flowUnit1)
            session.selectFlowUnit(0, *d.flowUnit1);
        if (d.flowUnit2)
            session.selectFlowUnit(1, *d.flowUnit2);
        // Only the gas code causes a click; any other value leaves the phase as opening the dialog
        // set it.
        if (d.inletPhase1 && *d.inletPhase1 == kPhaseCodeGas)
            session.clickInletPhase1();
        if (d.coCurrent)
            session.setCoCurrent(*d.coCurrent);
        // Typed numbers follow the media, units and phase, so a number the duty gives is entered
        // after whatever those choices did to the form.
        for (const Duty::Typed& t : d.balanceTyped)
            m_form.type(t.field, t.text);
        // An empty list still clears the conditions, while a missing key leaves them as they are.
        if (d.conditions) {
            session.clearConditions();
            for (Quantity q : *d.conditions)
                session.clickCondition(q);
        }
        if (d.buildingType && !d.buildingType->empty()) {
            // "》", choose the type, "《".
            const int type = BuildingTypeIndex(*d.buildingType);
            // A name without an index types an empty text, and the estimate is closed all the
            // same.
            m_form.type("buildingType", type >= 0 ? kBuildingTypes[static_cast<std::size_t>(type)].name : "");
            session.closeEstimate();
        }
    }

    bool heatBalance()
    {
        const std::optional<BalanceResult> r = session.heatBalance();
        return r && r->done;
    }

private:
    // "水" is chosen in the list; any other name is adopted through "其它":
    // appended to the list (also when it is there already) and selected.
    void chooseMedium(int circuit, const std::string& name)
    {
        const std::string field = circuit == 0 ? "mediumName1" : "mediumName2";
        if (name != "水")
            m_form.append(field, name);
        // The adopted name is the last entry: with the two initial entries, a first other medium
        // is appended as the third and index 2 is selected.
        m_form.select(field, name == "水" ? 0 : static_cast<int>(m_form.itemCount(field)) - 1);
        session.loadMedium(circuit, m_form.selectedEntry(field), m_data);
    }
};

// ---- The plate selection dialog ------------------------------------------------

class SelectionDialog {
    ReferenceData& m_data;
    Form m_form;

public:
    SelectionDialog(SelectionCase c, ReferenceData& data, Dialogs& dialogs)
        : m_data(data), m_form(dialogs), session(std::move(c), m_form, dialogs)
    {
        m_form.bind(session.selection());
        m_form.setItems("frameType", {kFrameTypes.begin(), kFrameTypes.end()});
    }

    SelectionSession session;
    RunOutcome::LoopCounts* loops = nullptr;  // where the loop counts go, when given

    void open() { session.open(m_data); }

    // The duty's selection keys in the order of the dialog.
    void applyDuty(const Duty& d)
    {
        // selectModel runs only when the name was found in the list; otherwise the name is just
        // typed. The plate material and the gasket follow the same rule.
        if (d.modelName && choose("modelName", *d.modelName))
            session.selectModel(*d.modelName, m_data);
        if (d.plateMaterial && choose("plateMaterial", *d.plateMaterial))
            session.selectPlateMaterial(*d.plateMaterial, m_data);
        if (d.gasketMaterial) {
            // The gasket list shows and takes its text in upper case.
            const std::string shown = UpperCaseAscii(*d.gasketMaterial);
            if (choose("gasketMaterial", shown))
                session.selectGasket(shown, m_data);
        }
        // frameTypeGiven tells a missing key from an explicit null: the first leaves the selection
        // alone, the second selects -1, no entry.
        if (d.frameTypeGiven)
            m_form.select("frameType", d.frameType ? *d.frameType : -1);
        if (d.wideOnCircuit1)
            session.setWideOnCircuit1(*d.wideOnCircuit1);
        for (const Duty::Typed& t : d.selectionTyped)
            m_form.type(t.field, t.text);
        if (d.date)
            m_form.pickDate(*d.date);
    }

    bool check()
    {
        const std::optional<CheckResult> r = session.check(m_data);
        // The counts are noted even when the check ran without ending as done.
        if (r)
            noteLoops(*r);
        return r && r->done;
    }

    bool design()
    {
        const std::optional<DesignResult> r = session.design(m_data);
        if (!r)
            return false;
        // A design result carries the result of its own check, whose loops count as well.
        noteLoops(r->check);
        if (loops) {
            loops->candidates = std::max(loops->candidates, r->candidates);
            loops->velocitySteps = std::max(loops->velocitySteps, r->velocitySteps);
            loops->distributionSteps = std::max(loops->distributionSteps, r->distributionSteps);
        }
        return r->done;
    }

    bool generateSheet(SheetData& view)
    {
        return session.generateSheet(m_form.selectedEntry("modelName"), m_form.selectedIndex("frameType"), m_data,
                                     &view);
    }

    // The margin edit: the whole text typed at once, one change.
    void typeMargin(const std::string& text)
    {
        m_form.type("margin", text);
        session.editMargin(text);
    }

    DesignStart designStart(const std::string& model) { return session.designStart(model, m_data); }

private:
    // The entry with that text chosen in its list (true), or the text typed
    // when the list has none.
    bool choose(const std::string& field, const std::string& text)
    {
        const int i = m_form.find(field, text);
        if (i >= 0)
            m_form.select(field, i);
        else
            m_form.type(field, text);
        return i >= 0;
    }

    void noteLoops(const CheckResult& r)
    {
        // The dialogs rankDuty opens leave the pointer null, so nothing is counted for them.
        if (!loops)
            return;
        // Maxima, not sums: runs of 12 and then 9 iterations leave 12.
        loops->wallIterations = std::max(loops->wallIterations, r.wallIterations);
        loops->distributionSteps = std::max(loops->distributionSteps, r.distributionSteps);
    }
};

}  // namespace

// runDuty does not test step names itself: its last branch would open a selection dialog for an
// unknown name and count the step as done. Names are to be tested here first.
bool stepSupported(const std::string& step)
{
    return step == "balance" || step == "calculate" || step == "check" || step == "design" || step == "sheet";
}

namespace {

// The step after which the duty's margin is typed: the last check or
// design, else the last calculate.
std::optional<std::size_t> marginStep(const std::vector<std::string>& steps)
{
    // For balance, calculate, check, design, sheet the result is 3, so the margin is typed before
    // the sheet is generated. For balance, calculate it is 1; with none of the three steps there
    // is no result and the margin is not typed.
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == "check" || steps[i] == "design")
            last = i;
    if (last)
        return last;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i] == "calculate")
            last = i;
    return last;
}

}  // namespace

// Steps run in order until the first refusal. The outcome is filled in after the loop either way,
// so a stopped duty still returns its messages and the cases as far as they got.
RunOutcome runDuty(const Duty& duty, ReferenceData& data, std::int64_t now)
{
    // One recorder serves the balance dialog and every selection dialog, so the messages of all
    // steps end up in one list.
    RecordingDialogs dialogs;
    for (const auto& answer : duty.correctionAnswers)
        dialogs.correctionAnswers.push_back(answer);
    RunOutcome out;

    BalanceDialog balance(data, dialogs);
    balance.open();
    balance.applyDuty(duty);
    std::unique_ptr<SelectionDialog> selection;
    // Each successful call replaces the selection dialog with a fresh one holding the duty's keys,
    // and the earlier dialog's pack goes with it. A refusal returns before the assignment and
    // leaves the earlier dialog in place.
    const auto calculate = [&] {
        std::optional<SelectionCase> handed = Calculate(balance.session, now);
        if (!handed)
            return false;
        selection = std::make_unique<SelectionDialog>(std::move(*handed), data, dialogs);
        // The counts live in the outcome, not in the dialog, so the maxima carry on when a later
        // calculate replaces the dialog.
        selection->loops = &out.loops;
        selection->open();
        selection->applyDuty(duty);
        return true;
    };
    const std::optional<std::size_t> typeMarginAfter = duty.margin ? marginStep(duty.steps) : std::nullopt;

    for (std::size_t i = 0; i < duty.steps.size(); ++i) {
        const std::string& step = duty.steps[i];
        bool refused = false;
        if (step == "balance") {
            refused = !balance.heatBalance();
        } else if (step == "calculate") {
            refused = !calculate();
        } else {
            // A selection step opens a selection dialog first when none is open.
            if (!selection && !calculate()) {
                // The refusal is reported as calculate, although the duty's own step here was
                // check, design or sheet.
                out.stoppedBy = "calculate";
                break;
            }
            if (step == "check")
                refused = !selection->check();
            else if (step == "design")
                refused = !selection->design();
            else if (step == "sheet")
                refused = !selection->generateSheet(out.sheet);
        }
        if (refused) {
            out.stoppedBy = step;
            break;
        }
        // Reached only when the step was not refused, so a failed check or design leaves the
        // margin untyped.
        if (typeMarginAfter && *typeMarginAfter == i && selection)
            selection->typeMargin(*duty.margin);
    }

    out.messages = dialogs.messages;
    out.balance = balance.session.balance();
    if (selection) {
        out.selection = selection->session.selection();
        out.checked = selection->session.checked();
    }
    return out;
}

// The duty's steps and selection keys are not used here; the caller applies the keys to the dialog
// it opens from the returned case.
std::optional<SelectionCase> handOverForDuty(const Duty& duty, ReferenceData& data, std::int64_t now,
                                             Dialogs& dialogs)
{
    BalanceDialog balance(data, dialogs);
    balance.open();
    balance.applyDuty(duty);
    if (!balance.heatBalance())
        return std::nullopt;
    return Calculate(balance.session, now);
}

// The duty's steps and margin play no part in a ranking; its balance and selection keys do.
RankingOutcome rankDuty(const Duty& duty, ReferenceData& data, std::int64_t now)
{
    RecordingDialogs dialogs;
    RankingOutcome out;
    BalanceDialog balance(data, dialogs);
    balance.open();
    balance.applyDuty(duty);
    if (!balance.heatBalance()) {
        out.balanceMessages = dialogs.messages;
        return out;
    }
    // 计算 may refuse too (unit counts not above 0): that refusal, like the
    // balance's, is the result, and no model is designed.
    if (!Calculate(balance.session, now)) {
        out.balanceMessages = dialogs.messages;
        return out;
    }
    out.balanced = true;
    const DesignStartFactory start = [&](const std::string& model, RecordingDialogs& modelDialogs) {
        // Each model has its own recorder and gets the full set of answers, so no model depends on
        // what another has used up.
        for (const auto& answer : duty.correctionAnswers)
            modelDialogs.correctionAnswers.push_back(answer);
        std::optional<SelectionCase> handed = Calculate(balance.session, now);
        // The trial above succeeded on the same session and time, so a refusal here is a broken
        // assumption and not a result to report.
        if (!handed)
            throw std::logic_error("a balanced case could not be handed over");
        SelectionDialog dialog(std::move(*handed), data, modelDialogs);
        dialog.open();
        // A model named in the duty is applied here too, before designStart is given the model to
        // be ranked.
        dialog.applyDuty(duty);
        return dialog.designStart(model);
    };
    // The company comes from the balance record, not the duty, so a duty that names none is ranked
    // for the company the record holds.
    out.ranking = RankCompanyDesigns(balance.session.balance().companyName, start, data);
    return out;
}

}  // namespace kordel::cli
