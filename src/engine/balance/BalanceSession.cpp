/*
 * Keeps one heat balance case in step with a dialog's controls. Steps that compute from typed
 * values commit the controls first, stop if a field is refused, then change the case and show it
 * again. Reference data is read through tolerate, so with a failure handler set, open carries on
 * with an empty company list or an unloaded medium.
 */
#include "balance/BalanceSession.h"

#include "balance/BalanceFields.h"
#include "balance/HeatingEstimate.h"
#include "balance/MediumLoading.h"
#include "common/TableWalk.h"
#include "common/Text.h"

namespace kordel {

BalanceSession::BalanceSession(Controls& controls, Dialogs& dialogs, DataFailure onDataFailure)
    : m_controls(controls), m_dialogs(dialogs), m_onDataFailure(std::move(onDataFailure))
{
}

template <class Step>
void BalanceSession::tolerate(Step&& step)
{
    if (!m_onDataFailure) {
        step();
        return;
    }
    // Only exceptions derived from std::exception are reported; whatever the step changed before
    // throwing stays.
    try {
        step();
    } catch (const std::exception& e) {
        m_onDataFailure(e);
    }
}

void BalanceSession::show()
{
    ShowBoundFields(m_case, m_controls);
}

bool BalanceSession::commit()
{
    return CommitBoundFields(m_case, m_controls);
}

void BalanceSession::open(ReferenceData& data)
{
    show();
    m_coCurrent = false;
    selectFlowUnit(0, kFlowUnitKgPerHour);
    selectFlowUnit(1, kFlowUnitKgPerHour);
    std::vector<std::string> companies;
    tolerate([&] {
        for (const std::string& company : DistinctValues(data.plateModelNames(), &PlateModel::manufacturer))
            insertSorted(companies, company);
    });
    m_controls.setItems("companyName", companies);
    // This selects in the control only; m_case.companyName takes the text at the next commit.
    if (!companies.empty())
        m_controls.select("companyName", 0);
    m_boxes = DefaultConditions();
    // Must equal the number of boxes DefaultConditions ticks.
    m_case.conditionCount = 5;
    loadMedium(0, m_case.mediumName1, data);
    loadMedium(1, m_case.mediumName2, data);
}

void BalanceSession::loadMedium(int circuit, const std::string& name, ReferenceData& data)
{
    tolerate([&] {
        if (circuit == 0)
            LoadMedium1(m_case, name, data);
        else
            LoadMedium2(m_case, name, data);
    });
}

void BalanceSession::selectFlowUnit(int circuit, int unit)
{
    (circuit == 0 ? m_case.flowUnit1 : m_case.flowUnit2) = unit;
    // The control gets the index as text, such as "1" for m^3/h, because commit reads a Choice
    // field back as a number.
    m_controls.setText(circuit == 0 ? "flowUnit1" : "flowUnit2", std::to_string(unit));
}

ConditionOutcome BalanceSession::clickCondition(Quantity box)
{
    // Toggled first, since ClickCondition expects the box in its new state.
    m_boxes[box] = !m_boxes[box];
    const ConditionOutcome outcome = ClickCondition(m_boxes, m_case, box, m_dialogs, [this] { return commit(); });
    if (outcome == ConditionOutcome::Unticked)
        show();
    return outcome;
}

void BalanceSession::clearConditions()
{
    m_boxes = ConditionBoxes{};
    m_case.conditionCount = 0;
}

int BalanceSession::clickInletPhase1()
{
    m_case.inletPhase1 = m_case.inletPhase1 == kPhaseCodeLiquid ? kPhaseCodeGas : kPhaseCodeLiquid;
    return m_case.inletPhase1;
}

bool BalanceSession::closeEstimate()
{
    if (!commit())
        return false;
    // With 1000 m² and an index of 0.07 the load becomes 70 kW.
    m_case.heatLoad = EstimatedHeatLoad(m_case.heatingArea, BuildingTypeIndex(m_case.buildingType), m_case.heatLoad);
    show();
    return true;
}

std::optional<BalanceResult> BalanceSession::heatBalance()
{
    if (!commit())
        return std::nullopt;
    const BalanceResult r = RunHeatBalance(m_case, m_boxes, m_coCurrent, m_dialogs);
    // After a failed run the controls keep the committed texts, though the case may already hold
    // values from the stages that ran.
    if (r.done)
        show();
    return r;
}

}  // namespace kordel
