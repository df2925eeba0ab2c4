/*
 * Runs a duty through models of the heat balance dialog and the plate selection dialog, in the
 * order their controls would be used. Each dialog holds a case record and a form bound to its
 * fields: choices and typed texts go into the form, a commit takes them into the record, a
 * calculation works on the record, and a show puts the outcome back into the form. A successful
 * hand-over turns the balance record into the selection record. The entry points either follow the
 * duty's own steps, stop after the hand-over, or prepare one design start per model for the
 * ranking.
 */
#include "cli/BatchRun.h"

#include "balance/Conditions.h"
#include "balance/HeatingEstimate.h"
#include "balance/MediumLoading.h"
#include "cli/Form.h"
#include "common/TableWalk.h"
#include "selection/Check.h"
#include "selection/Design.h"
#include "selection/HandOver.h"
#include "selection/Ranking.h"
#include "selection/SelectionHandlers.h"
#include "selection/SelectionOpening.h"
#include "selection/SheetGeneration.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace kordel::cli {

namespace {

// A combo box: its entries and the selected index; its edit text lives in
// the form.
struct Combo {
    std::vector<std::string> items;
    // -1 means that no entry is selected.
    int index = -1;

    // Matches the exact text and returns the first of equal entries, or -1.
    int find(const std::string& text) const
    {
        const auto it = std::find(items.begin(), items.end(), text);
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
};

// ---- The heat balance dialog ------------------------------------------------

class BalanceDialog {
public:
    // The ids given here are those by which the duty's typed entries and the methods below address
    // a control. The bindings refer to the fields of this object's own record, so the dialog is
    // used in place and not copied.
    BalanceDialog(ReferenceData& data, Dialogs& dialogs) : m_data(data), m_dialogs(dialogs)
    {
        HeatBalanceCase& c = rec;
        m_form.bindText("companyName", c.companyName);
        m_form.bindText("mediumName1", c.mediumName1);
        m_form.bindText("mediumName2", c.mediumName2);
        m_form.bindFloat("flow1", c.flow1);
        m_form.bindFloat("inletTemp1", c.inletTemp1);
        m_form.bindFloat("outletTemp1", c.outletTemp1);
        m_form.bindFloat("flow2", c.flow2);
        m_form.bindFloat("inletTemp2", c.inletTemp2);
        m_form.bindFloat("outletTemp2", c.outletTemp2);
        m_form.bindFloat("heatLoad", c.heatLoad);
        m_form.bindFloat("allowedPressureDrop1", c.allowedPressureDrop1);
        m_form.bindFloat("allowedPressureDrop2", c.allowedPressureDrop2);
        m_form.bindFloat("workingPressure1", c.workingPressure1);
        m_form.bindFloat("workingPressure2", c.workingPressure2);
        m_form.bindFloat("foulingFactor1", c.foulingFactor1);
        m_form.bindFloat("foulingFactor2", c.foulingFactor2);
        m_form.bindFloat("liquidDensity1", c.liquidDensity1);
        m_form.bindFloat("liquidDensity2", c.liquidDensity2);
        m_form.bindFloat("liquidSpecificHeat1", c.liquidSpecificHeat1);
        m_form.bindFloat("liquidSpecificHeat2", c.liquidSpecificHeat2);
        m_form.bindFloat("liquidConductivity1", c.liquidConductivity1);
        m_form.bindFloat("liquidConductivity2", c.liquidConductivity2);
        m_form.bindFloat("liquidViscosity1", c.liquidViscosity1);
        m_form.bindFloat("liquidViscosity2", c.liquidViscosity2);
        m_form.bindFloat("gasDensity1", c.gasDensity1);
        m_form.bindFloat("gasDensity2", c.gasDensity2);
        m_form.bindFloat("gasSpecificHeat1", c.gasSpecificHeat1);
        m_form.bindFloat("gasSpecificHeat2", c.gasSpecificHeat2);
        m_form.bindFloat("gasConductivity1", c.gasConductivity1);
        m_form.bindFloat("gasConductivity2", c.gasConductivity2);
        m_form.bindFloat("gasViscosity1", c.gasViscosity1);
        m_form.bindFloat("gasViscosity2", c.gasViscosity2);
        m_form.bindFloat("unitsInSeries", c.unitsInSeries);
        m_form.bindFloat("unitsInParallel", c.unitsInParallel);
        m_form.bindFloat("lmtd", c.lmtd);
        m_form.bindFloat("marginPercent", c.marginPercent);
        m_form.bindFloat("heatingArea", c.heatingArea);
        m_form.bindText("buildingType", c.buildingType);
    }

    HeatBalanceCase rec;

    // Initialisation: the controls show the record, then the arrangement,
    // the unit lists, the company list, the default conditions and both media.
    void open()
    {
        // The form must show the record first, because the medium names are read back from its
        // controls further down.
        m_form.show();
        m_coCurrent = false;
        rec.flowUnit1 = rec.flowUnit2 = kFlowUnitKgPerHour;
        const auto plates = m_data.plateModels();
        for (const std::string& company : DistinctValues(plates, &PlateModel::manufacturer))
            insertSorted(m_company.items, company);
        // The first company of the list is the default; a duty that names a company replaces it in
        // applyDuty.
        if (!m_company.items.empty())
            selectCompany(0);
        m_boxes = DefaultConditions();
        // The count goes with the default boxes set just above, and the two have to be changed
        // together.
        rec.conditionCount = 5;
        m_medium[0].items = {"水", "其它"};
        m_medium[1].items = {"水", "其它"};
        // A name that is not in the list gives -1, in which case loadMedium takes the name from
        // the record instead.
        m_medium[0].index = m_medium[0].find(m_form.text("mediumName1"));
        m_medium[1].index = m_medium[1].find(m_form.text("mediumName2"));
        loadMedium(0);
        loadMedium(1);
    }

    // Applies the keys that are present and leaves the rest as open() set them. The calls follow a
    // fixed order: company and media first, then the typed texts, so that a text typed for the
    // same control is the last to reach it, and after these the conditions and the building type,
    // which commit the form.
    void applyDuty(const Duty& d)
    {
        if (d.companyName) {
            const int i = m_company.find(*d.companyName);
            // A company outside the list is only typed as text; the selected index stays where it
            // was.
            if (i >= 0)
                selectCompany(i);
            else
                m_form.type("companyName", *d.companyName);
        }
        if (d.mediumName1)
            chooseMedium(0, *d.mediumName1);
        if (d.mediumName2)
            chooseMedium(1, *d.mediumName2);
        if (d.flowUnit1)
            rec.flowUnit1 = *d.flowUnit1;
        if (d.flowUnit2)
            rec.flowUnit2 = *d.flowUnit2;
        // Only gas needs an action. Any other phase in the duty leaves the record's phase
        // unchanged.
        if (d.inletPhase1 && *d.inletPhase1 == kPhaseCodeGas)
            rec.inletPhase1 = kPhaseCodeGas;  // the phase button clicked once
        if (d.coCurrent)
            m_coCurrent = *d.coCurrent;
        for (const Duty::Typed& t : d.balanceTyped)
            m_form.type(t.field, t.text);
        // The defaults are cleared and the duty's conditions clicked one by one, so an empty list
        // leaves no box ticked.
        if (d.conditions) {
            m_boxes = ConditionBoxes{};
            rec.conditionCount = 0;
            for (Quantity q : *d.conditions) {
                // The box flips before its handler runs, as a clicked check box does. A quantity
                // listed twice is therefore clicked off again.
                m_boxes[q] = !m_boxes[q];
                const ConditionOutcome outcome =
                    ClickCondition(m_boxes, rec, q, m_dialogs, [this] { return m_form.commit(m_dialogs); });
                // After this outcome the controls are refreshed from the record, so that the next
                // commit does not start from older texts.
                if (outcome == ConditionOutcome::Unticked)
                    m_form.show();
            }
        }
        if (d.buildingType && !d.buildingType->empty()) {
            // "》", choose the type, "《".
            const int type = BuildingTypeIndex(*d.buildingType);
            // An unknown type is typed as an empty name, and the negative index is passed on to
            // the estimate.
            m_form.type("buildingType", type >= 0 ? kBuildingTypes[static_cast<std::size_t>(type)].name : "");
            // The commit brings the typed heating area into the record before the estimate uses
            // it. The new heat load is then shown at once, since the next commit would otherwise
            // read the control's former text.
            if (m_form.commit(m_dialogs)) {
                rec.heatLoad = EstimatedHeatLoad(rec.heatingArea, type, rec.heatLoad);
                m_form.show();
            }
        }
    }

    // 热平衡
    bool heatBalance()
    {
        // A refused commit ends the step before anything is calculated. The controls are refreshed
        // only after a balance that was done, so a refused one leaves the typed texts standing.
        if (!m_form.commit(m_dialogs))
            return false;
        const BalanceResult r = RunHeatBalance(rec, m_boxes, m_coCurrent, m_dialogs);
        if (r.done)
            m_form.show();
        return r.done;
    }

    // 计算: the hand-over into a new selection case.
    std::optional<SelectionCase> calculate(std::int64_t now)
    {
        // Permission is judged on the record before the controls are committed. A success returns
        // a new selection case and leaves this dialog usable, so the method can be called again
        // for another one, as the ranking does for each model.
        if (!CalculateAllowed(rec, m_dialogs))
            return std::nullopt;
        if (!m_form.commit(m_dialogs))
            return std::nullopt;
        return HandOver(rec, now, m_dialogs);
    }

private:
    void selectCompany(int i)
    {
        m_company.index = i;
        m_form.type("companyName", m_company.items[static_cast<std::size_t>(i)]);
    }

    void loadMedium(int circuit)
    {
        // The selected entry decides the name, so a caller changes the index before calling this.
        // With nothing selected the record's own medium name is used.
        const Combo& combo = m_medium[circuit];
        const std::string name = combo.index >= 0 ? combo.items[static_cast<std::size_t>(combo.index)]
                                                  : (circuit == 0 ? rec.mediumName1 : rec.mediumName2);
        if (circuit == 0)
            LoadMedium1(rec, name, m_data);
        else
            LoadMedium2(rec, name, m_data);
    }

    // "水" is chosen in the list; any other name is adopted through "其它":
    // appended to the list (also when it is there already) and selected.
    void chooseMedium(int circuit, const std::string& name)
    {
        Combo& combo = m_medium[circuit];
        const std::string id = circuit == 0 ? "mediumName1" : "mediumName2";
        if (name == "水") {
            combo.index = 0;
        } else {
            combo.items.push_back(name);
            // The entry just appended is selected by position; a search by name could find an
            // equal entry further up.
            combo.index = static_cast<int>(combo.items.size()) - 1;
        }
        m_form.type(id, name);
        loadMedium(circuit);
    }

    ReferenceData& m_data;
    Dialogs& m_dialogs;
    Form m_form;
    ConditionBoxes m_boxes;
    bool m_coCurrent = false;
    Combo m_company;
    Combo m_medium[2];
};

// ---- The plate selection dialog ------------------------------------------------

std::int64_t withDate(std::int64_t now, const std::string& iso)
{
    // The date picker takes the new day and keeps its time of day.
    std::time_t t = static_cast<std::time_t>(now);
    std::tm tm{};
    // The time of day that is kept is local time, so the result depends on the time zone of the
    // process.
    localtime_r(&t, &tm);
    // Year, month and day are cut from fixed positions: "2024-03-15" gives tm_year 124, tm_mon 2
    // and tm_mday 15. The text must already have this form, as std::stoi throws when it finds no
    // digits.
    tm.tm_year = std::stoi(iso.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(iso.substr(5, 2)) - 1;
    tm.tm_mday = std::stoi(iso.substr(8, 2));
    // With -1, mktime works out whether summer time applies on the new day. Keeping the old day's
    // flag could shift the time by an hour.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// The bound fields of the selection dialog, in the order of its controls.
void bindSelectionFields(Form& form, SelectionCase& s)
{
        form.bindFloat("channelVelocity1", s.channelVelocity1);
        form.bindFloat("channelVelocity2", s.channelVelocity2);
        form.bindText("plateMaterial", s.plateMaterial);
        form.bindFloat("plateThickness", s.plateThickness);
        form.bindText("modelName", s.modelName);
        form.bindFloat("plateCountLow", s.plateCountLow);
        form.bindFloat("lmtd", s.lmtd);
        form.bindFloat("plateCountHigh", s.plateCountHigh);
        form.bindFloat("portVelocity1", s.portVelocity1);
        form.bindFloat("portVelocity2", s.portVelocity2);
        form.bindFloat("passes1", s.passes1);
        form.bindFloat("passes2", s.passes2);
        form.bindText("gasketMaterial", s.gasketMaterial);
        form.bindFloat("gasketAllowedTemperature", s.gasketAllowedTemperature);
        form.bindFloat("kClean", s.kClean);
        form.bindFloat("requiredArea", s.requiredArea);
        form.bindText("designUnit", s.designUnit);
        form.bindText("designer", s.designer);
        form.bindFloat("exchangeArea", s.exchangeArea);
        form.bindFloat("kFouled", s.kFouled);
        form.bindFloat("pressureDrop1", s.pressureDrop1);
        form.bindFloat("pressureDrop2", s.pressureDrop2);
        form.bindFloat("margin", s.margin);
        form.bindFloat("plateCountMedium", s.plateCountMedium);
        form.bindText("customer", s.customer);
        form.bindText("project", s.project);
        form.bindText("documentNumber", s.documentNumber);
        form.bindFloat("propertyCorrection1", s.propertyCorrection1);
        form.bindFloat("propertyCorrection2", s.propertyCorrection2);
        form.bindText("frameType", s.frameType);
        form.bindInt("providedArea", s.providedArea);
        form.bindText("remarks", s.remarks);
}

// The selection dialog for one handed-over case. Its date lives in a picker outside the form, so
// commit() and show() here must be used instead of the form's own, or the date would not follow.
class SelectionDialog {
public:
    SelectionDialog(SelectionCase c, ReferenceData& data, Dialogs& dialogs)
        : rec(std::move(c)), m_data(data), m_dialogs(dialogs)
    {
        // The bindings go to the member, which has taken over the case, and not to the
        // constructor's argument.
        bindSelectionFields(m_form, rec);
    }

    SelectionCase rec;

    void open()
    {
        // Fills the form and the date picker from the case before the lists are opened, so the
        // choices below are typed over the record's values.
        show();
        m_wideOnCircuit1 = true;
        const SelectionLists lists = OpenSelection(rec, m_data, m_dialogs);
        m_model.items = lists.models;
        m_plate.items = lists.plateMaterials;
        m_gasket.items = lists.gaskets;
        m_frame.items.assign(kFrameTypes.begin(), kFrameTypes.end());
        // The model only gets its index here, while the other lists also have their text typed by
        // selectIn.
        m_model.index = m_model.find(rec.modelName);
        selectIn(m_plate, "plateMaterial", lists.plateMaterialIndex);
        selectIn(m_gasket, "gasketMaterial", lists.gasketIndex);
        selectIn(m_frame, "frameType", lists.frameIndex);
        m_form.type("gasketAllowedTemperature", lists.gasketAllowedText);
    }

    // The duty's selection keys in the order of the dialog.
    void applyDuty(const Duty& d)
    {
        // A model in the list is selected and its handler run. One that is not there is only
        // typed, and the list keeps the index it had, which is the one generateSheet goes by.
        if (d.modelName) {
            const int i = m_model.find(*d.modelName);
            if (i >= 0) {
                selectIn(m_model, "modelName", i);
                ModelSelect(rec, *d.modelName, m_data);
            } else {
                m_form.type("modelName", *d.modelName);
            }
        }
        if (d.plateMaterial) {
            const int i = m_plate.find(*d.plateMaterial);
            if (i >= 0) {
                selectIn(m_plate, "plateMaterial", i);
                PlateMaterialSelect(rec, *d.plateMaterial, m_data);
            } else {
                m_form.type("plateMaterial", *d.plateMaterial);
            }
        }
        if (d.gasketMaterial) {
            // The gasket list shows and takes its text in upper case.
            const std::string shown = UpperCaseAscii(*d.gasketMaterial);
            const int i = m_gasket.find(shown);
            if (i >= 0) {
                selectIn(m_gasket, "gasketMaterial", i);
                // The handler returns the text for the allowed temperature, which is typed into
                // its control and reaches the record with the next commit.
                m_form.type("gasketAllowedTemperature", GasketSelect(rec, shown, m_data, m_dialogs));
            } else {
                m_form.type("gasketMaterial", shown);
            }
        }
        // A key that is absent keeps the frame type chosen by open(). A key that is given without
        // a value selects nothing and empties the text.
        if (d.frameTypeGiven)
            selectIn(m_frame, "frameType", d.frameType ? *d.frameType : -1);
        if (d.wideOnCircuit1)
            m_wideOnCircuit1 = *d.wideOnCircuit1;
        // Typed texts follow the list choices, so they replace what a choice has put into the same
        // control, such as the gasket's allowed temperature.
        for (const Duty::Typed& t : d.selectionTyped)
            m_form.type(t.field, t.text);
        // Only the picker changes here; the record takes the date with the next commit.
        if (d.date)
            m_pickerDate = withDate(m_pickerDate, *d.date);
    }

    // 校验
    bool check()
    {
        if (!commit())
            return false;
        const CheckResult r = RunCheck(rec, m_wideOnCircuit1, m_data, m_dialogs);
        noteLoops(r);
        // A check that was not done also discards the pack kept from an earlier one, so the kept
        // pack always belongs to the latest check that ran.
        keepChecked(r.done, r);
        if (r.done)
            show();
        return r.done;
    }

    // 设计. For a mixed pack the design shows its pack before the check
    // takes the controls back.
    bool design()
    {
        if (!commit())
            return false;
        // The callback shows the pack found and commits it again, so the check works with the
        // values as the controls give them back.
        const DesignResult r = RunDesign(rec, m_wideOnCircuit1, m_data, m_dialogs, [this](SelectionCase&) {
            show();
            commit();
        });
        noteLoops(r.check);
        // A design that ends without its check, or whose check is not done, leaves no checked pack
        // behind.
        keepChecked(r.checkRun && r.check.done, r.check);
        if (loops) {
            loops->candidates = std::max(loops->candidates, r.candidates);
            loops->velocitySteps = std::max(loops->velocitySteps, r.velocitySteps);
            loops->distributionSteps = std::max(loops->distributionSteps, r.distributionSteps);
        }
        // Refreshing is decided apart from success, so the controls may change even when the
        // design reports that it was not done.
        if (r.refresh)
            show();
        return r.done;
    }

    // The start of this dialog's design of one model, as the ranking takes it:
    // the model chosen in its list, the controls committed.
    DesignStart designStart(const std::string& model)
    {
        // A model missing from the list leaves the current selection alone.
        const int i = m_model.find(model);
        if (i >= 0) {
            selectIn(m_model, "modelName", i);
            ModelSelect(rec, model, m_data);
        }
        commit();
        DesignStart start;
        // The start receives a copy of the record, so designing from it does not change this
        // dialog.
        start.selection = rec;
        start.wideOnCircuit1 = m_wideOnCircuit1;
        return start;
    }

    // 生成计算单: the sheet into the view. Without a selected model nothing
    // happens.
    bool generateSheet(SheetData& view)
    {
        if (!commit())
            return false;
        // The model comes from the list's selection and not from the text in the record. With no
        // selection an empty name is passed on.
        const std::string model =
            m_model.index >= 0 ? m_model.items[static_cast<std::size_t>(m_model.index)] : std::string();
        return GenerateSheet(rec, model, m_wideOnCircuit1, m_frame.index, m_data, view);
    }

    // The margin edit: the whole text typed at once, one change.
    void typeMargin(const std::string& text)
    {
        m_form.type("margin", text);
        // The edit handler works on the record directly, and the controls are then refreshed with
        // whatever it changed.
        MarginEdit(rec, text);
        show();
    }

    // Not owned. runDuty points it at its outcome, which is declared before the dialog and so
    // outlives it; the ranking leaves it null and nothing is counted.
    RunOutcome::LoopCounts* loops = nullptr;  // where the loop counts go, when given
    std::optional<CheckedPack> checked;       // after the last check that succeeded

private:
    void keepChecked(bool done, const CheckResult& r)
    {
        // The record is copied together with the result, so later edits in the dialog do not alter
        // the kept pack.
        if (done)
            checked = CheckedPack{rec, r};
        else
            checked.reset();
    }

    void noteLoops(const CheckResult& r)
    {
        if (!loops)
            return;
        // The largest count of any step is kept, not the sum: checks with 12 and then 9 iterations
        // leave 12.
        loops->wallIterations = std::max(loops->wallIterations, r.wallIterations);
        loops->distributionSteps = std::max(loops->distributionSteps, r.distributionSteps);
    }

    bool commit()
    {
        if (!m_form.commit(m_dialogs))
            return false;
        // The date is taken over only when the form has accepted all its fields, so a refused
        // commit leaves the record's date alone.
        rec.date = m_pickerDate;
        return true;
    }

    void show()
    {
        m_form.show();
        m_pickerDate = rec.date;
    }

    void selectIn(Combo& combo, const std::string& id, int index)
    {
        // Index and text change together, and -1 clears both. The record is not touched until the
        // next commit.
        combo.index = index;
        m_form.type(id, index >= 0 ? combo.items[static_cast<std::size_t>(index)] : std::string());
    }

    ReferenceData& m_data;
    Dialogs& m_dialogs;
    Form m_form;
    Combo m_model, m_plate, m_gasket, m_frame;
    bool m_wideOnCircuit1 = true;
    // Seconds since the epoch, in step with the record's date after each show or commit.
    std::int64_t m_pickerDate = 0;
};

}  // namespace

// The names have to match those handled in runDuty. There an unknown step is not refused: it would
// open a selection dialog and then do nothing.
bool stepSupported(const std::string& step)
{
    return step == "balance" || step == "calculate" || step == "check" || step == "design" || step == "sheet";
}

namespace {

// The step after which the duty's margin is typed: the last check or
// design, else the last calculate.
std::optional<std::size_t> marginStep(const std::vector<std::string>& steps)
{
    // For balance, calculate, check, sheet the result is 2, the check. For calculate, sheet it is
    // 0. With none of the three steps it stays empty, and the margin is not typed.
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

RunOutcome runDuty(const Duty& duty, ReferenceData& data, std::int64_t now)
{
    // Both dialogs report to this one object, so the messages come out in the order in which they
    // arose.
    RecordingDialogs dialogs;
    for (const auto& answer : duty.correctionAnswers)
        dialogs.correctionAnswers.push_back(answer);
    RunOutcome out;

    BalanceDialog balance(data, dialogs);
    balance.open();
    balance.applyDuty(duty);
    std::unique_ptr<SelectionDialog> selection;
    // Opens a selection dialog on a new hand-over and applies the duty to it. It replaces one that
    // is already open, together with its checked pack, but a refused hand-over leaves the open one
    // in place.
    const auto calculate = [&] {
        std::optional<SelectionCase> handed = balance.calculate(now);
        if (!handed)
            return false;
        selection = std::make_unique<SelectionDialog>(std::move(*handed), data, dialogs);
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
                // The refusal is reported as that of the implied step, not of the check, design or
                // sheet that asked for it.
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
        // The margin is typed before the next step starts, so a sheet generated afterwards
        // includes the edit.
        if (typeMarginAfter && *typeMarginAfter == i && selection)
            selection->typeMargin(*duty.margin);
    }

    // The records are handed out after a refused step as well, in the state the last step left
    // them.
    out.messages = dialogs.messages;
    out.balance = balance.rec;
    if (selection) {
        out.selection = selection->rec;
        out.checked = selection->checked;
    }
    return out;
}

// Balances and hands over whatever steps the duty lists. An empty result means that one of the two
// refused, with the reason in the caller's dialogs.
std::optional<SelectionCase> handOverForDuty(const Duty& duty, ReferenceData& data, std::int64_t now,
                                             Dialogs& dialogs)
{
    BalanceDialog balance(data, dialogs);
    balance.open();
    balance.applyDuty(duty);
    if (!balance.heatBalance())
        return std::nullopt;
    return balance.calculate(now);
}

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
    if (!balance.calculate(now)) {
        // The case from this trial hand-over is dropped, since each model gets its own below.
        out.balanceMessages = dialogs.messages;
        return out;
    }
    out.balanced = true;
    // Called once for a model. It repeats the hand-over from the one balance dialog, so no model
    // sees changes made for another, and gives the model's dialogs their own copy of the
    // correction answers. Messages of the hand-over go to the balance's dialogs, those of the
    // selection to the model's.
    const DesignStartFactory start = [&](const std::string& model, RecordingDialogs& modelDialogs) {
        for (const auto& answer : duty.correctionAnswers)
            modelDialogs.correctionAnswers.push_back(answer);
        std::optional<SelectionCase> handed = balance.calculate(now);
        // The trial above succeeded on the same record, so a refusal here means that this
        // assumption is broken, not that the duty is bad.
        if (!handed)
            throw std::logic_error("a balanced case could not be handed over");
        SelectionDialog dialog(std::move(*handed), data, modelDialogs);
        dialog.open();
        dialog.applyDuty(duty);
        // The model is chosen after the duty's keys are applied, so it takes the place of a model
        // named in the duty.
        DesignStart s = dialog.designStart(model);
        // The dialog ends with this call, before the design runs, so the callback captures nothing
        // of it and works on the case it is given.
        s.beforeCheck = [](SelectionCase& c) { ShowAndReadBack(c); };
        return s;
    };
    // The company is read from the record, which the balance has committed, so it is the default
    // company when the duty names none.
    out.ranking = RankCompanyDesigns(balance.rec.companyName, start, data);
    return out;
}

}  // namespace kordel::cli
