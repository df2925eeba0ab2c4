#pragma once
// The heat balance dialog's steps, whoever presses its buttons: the desktop
// dialog and the batch tool drive one session each. The session owns the
// case, the condition boxes and the arrangement, shows the case in the
// dialog's controls and commits them back where the dialog does, and asks
// its questions through Dialogs. (计算, which opens a plate selection, is the
// first step of a selection session.)

#include "balance/Conditions.h"
#include "balance/HeatBalance.h"
#include "balance/HeatBalanceCase.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/ReferenceData.h"

#include <optional>
#include <string>

namespace kordel {

class BalanceSession {
public:
    // A fresh case; onDataFailure as DataFailure says (empty: failures
    // reach the caller).
    BalanceSession(Controls& controls, Dialogs& dialogs, DataFailure onDataFailure = {});

    HeatBalanceCase& balance() { return m_case; }
    const HeatBalanceCase& balance() const { return m_case; }
    const ConditionBoxes& conditions() const { return m_boxes; }
    Dialogs& dialogs() { return m_dialogs; }

    // The arrangement's radio buttons: 顺流 (true) or 逆流.
    bool coCurrent() const { return m_coCurrent; }
    void setCoCurrent(bool coCurrent) { m_coCurrent = coCurrent; }

    // Case → controls.
    void show();
    // Controls → case, in the order of the exchange (false: a field was
    // refused and the exchange stopped there).
    bool commit();

    // The initialisation: the controls show the case; 逆流; Kg/h in both unit
    // lists; the company list from the plate models (each manufacturer once,
    // sorted), its first entry selected; the five default conditions; the
    // media of both circuits loaded.
    void open(ReferenceData& data);

    // A medium chosen for a circuit (0 or 1): its samples loaded.
    void loadMedium(int circuit, const std::string& name, ReferenceData& data);

    // A circuit's unit list set to an entry; the case takes it at once (the
    // list has no handler, and the next commit reads the same entry).
    void selectFlowUnit(int circuit, int unit);

    // A click on a condition box toggles it and applies the condition rule;
    // an unticked box's quantity is 0 and the controls show the case.
    ConditionOutcome clickCondition(Quantity box);
    // Every box unticked and the count 0, the quantities as they are: where
    // a duty's list of conditions starts.
    void clearConditions();

    // The phase button of circuit 1's inlet: liquid becomes vapour and back.
    // Returns the new phase code.
    int clickInletPhase1();

    // "《": the controls committed, the heat load estimated from the floor
    // area and the building type (unchanged without a type), the case shown.
    // False when the commit was refused.
    bool closeEstimate();

    // 热平衡: the controls committed, the balance run, the case shown when it
    // succeeded. Nothing when the commit was refused.
    std::optional<BalanceResult> heatBalance();

private:
    template <class Step>
    void tolerate(Step&& step);

    HeatBalanceCase m_case;
    ConditionBoxes m_boxes;
    bool m_coCurrent = false;
    Controls& m_controls;
    Dialogs& m_dialogs;
    DataFailure m_onDataFailure;
};

}  // namespace kordel
