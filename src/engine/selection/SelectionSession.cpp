/*
 * Runs the steps of the selection dialog on one case that the session owns, moving values between
 * that case and the controls around each calculation. Check, design and sheet generation first
 * commit the controls and stop when a field is refused; results go back to the controls through
 * show, since the next commit would otherwise read old text into the case. Work on the reference
 * tables goes through tolerate, which decides whether a data failure reaches the caller. Automatic
 * design starts from copies of the case, and takeDesign brings the chosen result back into it.
 */
#include "selection/SelectionSession.h"

#include "selection/HandOver.h"
#include "selection/SelectionFields.h"
#include "selection/SelectionOpening.h"
#include "selection/SheetGeneration.h"

#include <algorithm>

namespace kordel {

namespace {

// The dialog shows a mixed pack's fields before its check, and the check
// takes them back from the controls.
void readyForRanking(DesignStart& start)
{
    // Needs no controls, yet gives the numbers the same rounding as design(), whose callback shows
    // and commits the case through the real ones.
    start.beforeCheck = [](SelectionCase& c) { ShowAndReadBack(c); };
}

}  // namespace

std::optional<SelectionCase> Calculate(BalanceSession& balance, std::int64_t now)
{
    if (!CalculateAllowed(balance.balance(), balance.dialogs()))
        return std::nullopt;
    // The commit must precede the hand-over, which reads the balance case and not the controls.
    if (!balance.commit())
        return std::nullopt;
    return HandOver(balance.balance(), now, balance.dialogs());
}

DesignStart AutoDesignStart(const AutoDesignInputs& inputs, const std::string& model, ReferenceData& data)
{
    DesignStart start;
    start.selection = inputs.selection;
    start.selection.modelName = model;
    // The view is dropped because no control is updated here. The inputs are copied and never
    // changed, so each model can start from the same ones. A data failure goes to the caller, as
    // no session's handler is involved.
    ModelSelect(start.selection, model, data);
    start.wideOnCircuit1 = inputs.wideOnCircuit1;
    readyForRanking(start);
    return start;
}

// Controls and dialogs are held by reference and must outlive the session; the case is its own.
SelectionSession::SelectionSession(SelectionCase handedOver, Controls& controls, Dialogs& dialogs,
                                   DataFailure onDataFailure)
    : m_case(std::move(handedOver)), m_controls(controls), m_dialogs(dialogs), m_onDataFailure(std::move(onDataFailure))
{
}

template <class Step>
bool SelectionSession::tolerate(Step&& step)
{
    if (!m_onDataFailure) {
        step();
        return true;
    }
    // Only ReferenceDataError is caught, other exceptions pass through. Nothing is rolled back:
    // what the step wrote to the case before the failure stays there.
    try {
        step();
        return true;
    } catch (const ReferenceDataError& e) {
        m_onDataFailure(e);
        return false;
    }
}

void SelectionSession::show()
{
    ShowBoundFields(m_case, m_controls);
}

bool SelectionSession::commit()
{
    return CommitBoundFields(m_case, m_controls);
}

void SelectionSession::open(ReferenceData& data)
{
    show();
    m_wideOnCircuit1 = true;
    tolerate([&] {
        // The controls' lists are written only after OpenSelection has returned, so a data failure
        // leaves their entries and m_models as they were.
        const SelectionLists lists = OpenSelection(m_case, data, m_dialogs);
        m_models = lists.models;
        m_controls.setItems("modelName", lists.models);
        m_controls.setItems("plateMaterial", lists.plateMaterials);
        m_controls.setItems("gasketMaterial", lists.gaskets);
        const auto model = std::find(lists.models.begin(), lists.models.end(), m_case.modelName);
        // A model missing from the company's list gets −1; setting the text afterwards still shows
        // its name.
        m_controls.select("modelName", model == lists.models.end() ? -1 : static_cast<int>(model - lists.models.begin()));
        m_controls.setText("modelName", m_case.modelName);
        m_controls.select("plateMaterial", lists.plateMaterialIndex);
        m_controls.select("gasketMaterial", lists.gasketIndex);
        m_controls.select("frameType", lists.frameIndex);
        m_controls.setText("gasketAllowedTemperature", lists.gasketAllowedText);
    });
}

ModelSelectView SelectionSession::selectModel(const std::string& model, ReferenceData& data)
{
    ModelSelectView view;
    tolerate([&] { view = ModelSelect(m_case, model, data); });
    return view;
}

void SelectionSession::selectPlateMaterial(const std::string& material, ReferenceData& data)
{
    tolerate([&] { PlateMaterialSelect(m_case, material, data); });
}

void SelectionSession::selectGasket(const std::string& gasket, ReferenceData& data)
{
    // The handler runs before setText, so after a data failure the edit keeps its old text.
    tolerate([&] { m_controls.setText("gasketAllowedTemperature", GasketSelect(m_case, gasket, data, m_dialogs)); });
}

void SelectionSession::editMargin(const std::string& text)
{
    MarginEdit(m_case, text);
    // The rescaled values exist only in the case until now: a margin going from 10 to 21
    // multiplies them by 121/110 = 1.1. Nothing is committed here, so show replaces edits still
    // waiting in the bound controls.
    show();
}

void SelectionSession::keepChecked(bool done, const CheckResult& r)
{
    // Stores a copy of the case, so later edits do not alter the pack. Call it while m_case still
    // is the case that was checked.
    if (done)
        m_checked = CheckedPack{m_case, r};
    else
        m_checked.reset();
}

std::optional<CheckResult> SelectionSession::check(ReferenceData& data)
{
    if (!commit())
        return std::nullopt;
    std::optional<CheckResult> result;
    tolerate([&] {
        const CheckResult r = RunCheck(m_case, m_wideOnCircuit1, data, m_dialogs);
        keepChecked(r.done, r);
        if (r.done)
            show();
        // A check that ran but failed is returned too, with done false; an empty result means that
        // it did not run to its end.
        result = r;
    });
    return result;
}

std::optional<DesignResult> SelectionSession::design(ReferenceData& data)
{
    if (!commit())
        return std::nullopt;
    std::optional<DesignResult> result;
    tolerate([&] {
        // The callback ignores its argument and works on m_case, the case RunDesign was given. The
        // trip through the controls rounds the numbers before the check uses them.
        const DesignResult r = RunDesign(m_case, m_wideOnCircuit1, data, m_dialogs, [this](SelectionCase&) {
            show();
            commit();
        });
        // A design that ended without a check clears the pack of an earlier one.
        keepChecked(r.checkRun && r.check.done, r.check);
        if (r.refresh)
            show();
        result = r;
    });
    return result;
}

bool SelectionSession::generateSheet(const std::string& selectedModel, int frameIndex, ReferenceData& data,
                                     SheetData* view)
{
    if (!commit())
        return false;
    // Tested after the commit, so the case has taken the controls' values even when no sheet
    // follows.
    if (selectedModel.empty() || !view)
        return false;
    bool generated = false;
    tolerate([&] { generated = GenerateSheet(m_case, selectedModel, m_wideOnCircuit1, frameIndex, data, *view); });
    return generated;
}

DesignStart SelectionSession::designStart(const std::string& model, ReferenceData& data)
{
    const auto listed = std::find(m_models.begin(), m_models.end(), model);
    // A model that is not listed is skipped, and the design starts from the case as committed.
    if (listed != m_models.end()) {
        m_controls.select("modelName", static_cast<int>(listed - m_models.begin()));
        selectModel(model, data);
    }
    commit();
    DesignStart start;
    start.selection = m_case;
    start.wideOnCircuit1 = m_wideOnCircuit1;
    readyForRanking(start);
    return start;
}

std::optional<AutoDesignInputs> SelectionSession::autoDesign()
{
    if (!commit())
        return std::nullopt;
    AutoDesignInputs a;
    a.selection = m_case;
    SelectionCase& s = a.selection;
    // Supplies the starting value of deltaTCorrection, which follows the default of SelectionCase
    // instead of being set to 0. The clearing touches only the copy; m_case keeps its results.
    const SelectionCase fresh;
    s.channelVelocity1 = s.channelVelocity2 = 0;
    s.portVelocity1 = s.portVelocity2 = 0;
    s.kClean = s.kFouled = s.requiredArea = s.exchangeArea = 0;
    s.pressureDrop1 = s.pressureDrop2 = s.margin = 0;
    s.lmtd = 0;
    s.deltaTCorrection = fresh.deltaTCorrection;
    a.wideOnCircuit1 = m_wideOnCircuit1;
    a.company = m_case.heatBalance.companyName;
    return a;
}

ModelSelectView SelectionSession::takeDesign(const RankedDesign& d, ReferenceData& data)
{
    const ModelSelectView view = selectModel(d.modelName, data);
    if (d.checked) {
        // The design as 校验 left it, with its results; the title block keeps
        // what the dialog holds.
        SelectionCase taken = d.checkedSelection;
        // The move below replaces the whole case, so whatever the dialog is to keep must be copied
        // first; any other field takes the design's value.
        taken.designUnit = m_case.designUnit;
        taken.designer = m_case.designer;
        taken.customer = m_case.customer;
        taken.project = m_case.project;
        taken.documentNumber = m_case.documentNumber;
        taken.remarks = m_case.remarks;
        taken.date = m_case.date;
        taken.providedArea = m_case.providedArea;
        taken.frameType = m_case.frameType;
        taken.compactRect = m_case.compactRect;
        m_case = std::move(taken);
    } else {
        m_case.modelName = d.modelName;
        // Counts are set after selectModel because choosing a model can zero the 高 and 低 counts.
        m_case.plateCountHigh = d.plateCountHigh;
        m_case.plateCountMedium = d.plateCountMedium;
        m_case.plateCountLow = d.plateCountLow;
        m_case.passes1 = d.passes1;
        m_case.passes2 = d.passes2;
        // The check refused the pack: no results until the next check.
        m_case.channelVelocity1 = m_case.channelVelocity2 = 0;
        m_case.portVelocity1 = m_case.portVelocity2 = 0;
        m_case.kClean = m_case.kFouled = m_case.requiredArea = m_case.exchangeArea = 0;
        m_case.pressureDrop1 = m_case.pressureDrop2 = m_case.margin = 0;
    }
    show();
    return view;
}

}  // namespace kordel
