#pragma once
// The plate selection dialog's steps, whoever presses its buttons: the
// desktop dialog and the batch tool drive one session each. A session starts
// with 计算 on a heat balance session and owns the selection case and the
// state of the radio buttons 宽流道在回路一/二; it shows the case in the
// dialog's controls and commits them back where the dialog does (校验, 设计,
// 生成计算单, 自动设计, its OK, the margin edit, 取消), and asks its
// questions through Dialogs. The lists' entries and selections stay with
// the dialog's controls.

#include "balance/BalanceSession.h"
#include "common/Controls.h"
#include "common/Dialogs.h"
#include "common/ReferenceData.h"
#include "selection/Check.h"
#include "selection/Design.h"
#include "selection/Ranking.h"
#include "selection/SelectionCase.h"
#include "selection/SelectionHandlers.h"
#include "selection/SheetData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kordel {

// 计算 on the heat balance dialog: refused before a successful balance; the
// controls committed, then the case handed over to a new selection (the
// sheet's date `now`). Nothing when a step refused.
std::optional<SelectionCase> Calculate(BalanceSession& balance, std::int64_t now);

// A pack as the last check that succeeded left it: the case and the check's
// zones, what the temperature profile is drawn from.
struct CheckedPack {
    SelectionCase selection;
    CheckResult check;
};

// What 自动设计 designs every model from: the dialog's inputs with the
// results of the calculations cleared, as a newly opened dialog holds them.
struct AutoDesignInputs {
    SelectionCase selection;
    bool wideOnCircuit1 = true;
    std::string company;
};

// The start of one model's design in 自动设计: the inputs with the model
// chosen (its rows loaded, without a refresh of the controls). The dialog
// shows a mixed pack before its check and the check takes it back.
DesignStart AutoDesignStart(const AutoDesignInputs& inputs, const std::string& model, ReferenceData& data);

class SelectionSession {
public:
    // onDataFailure as DataFailure says (empty: failures reach the caller).
    SelectionSession(SelectionCase handedOver, Controls& controls, Dialogs& dialogs, DataFailure onDataFailure = {});

    SelectionCase& selection() { return m_case; }
    const SelectionCase& selection() const { return m_case; }

    bool wideOnCircuit1() const { return m_wideOnCircuit1; }
    void setWideOnCircuit1(bool wide) { m_wideOnCircuit1 = wide; }

    // After the last check that succeeded, or after a design that ended with
    // one; nothing when the last check or design did not.
    const std::optional<CheckedPack>& checked() const { return m_checked; }

    // Case → controls.
    void show();
    // Controls → case, in the order of the exchange (false: a field was
    // refused and the exchange stopped there).
    bool commit();

    // The initialisation: the controls show the case; 宽流道在回路一; the
    // lists, circuits and preselections of OpenSelection, shown in the
    // controls with the gasket's allowed temperature.
    void open(ReferenceData& data);

    // A model chosen in its list (the dialog is not refreshed).
    ModelSelectView selectModel(const std::string& model, ReferenceData& data);
    // A plate material and a gasket chosen in their lists; the gasket's
    // allowed temperature is written into its edit.
    void selectPlateMaterial(const std::string& material, ReferenceData& data);
    void selectGasket(const std::string& gasket, ReferenceData& data);

    // A change of the margin text: the coefficients and the required area
    // rescaled, the margin taken, every control showing the case.
    void editMargin(const std::string& text);

    // 校验: the controls committed, the check run, the case shown when it
    // succeeded. Nothing when the commit was refused (or the reference data
    // failed, with a DataFailure).
    std::optional<CheckResult> check(ReferenceData& data);

    // 设计: the controls committed, the design run; a mixed pack is shown and
    // its controls committed before its check; the case shown when the
    // design says so. Nothing when the commit was refused (or the reference
    // data failed, with a DataFailure).
    std::optional<DesignResult> design(ReferenceData& data);

    // 生成计算单 into `view`: the controls committed; then, with a selected
    // model (selectedModel, the model list's selected entry) and a view, the
    // sheet generated. frameIndex is the frame list's selected entry.
    bool generateSheet(const std::string& selectedModel, int frameIndex, ReferenceData& data, SheetData* view);

    // The start of this dialog's design of one model as `designs` ranks it:
    // the model chosen in its list, the controls committed; the dialog shows
    // a mixed pack before its check and the check takes it back.
    DesignStart designStart(const std::string& model, ReferenceData& data);

    // 自动设计: the controls committed (nothing when refused), then what each
    // model is designed from.
    std::optional<AutoDesignInputs> autoDesign();

    // The OK of 自动设计's results on a design with a pack (the controls were
    // committed first): its model chosen, then the case as the design's
    // check left it with the title block the dialog holds, or, when the check
    // refused the pack, the design's counts and passes without results;
    // every control shows the case.
    ModelSelectView takeDesign(const RankedDesign& design, ReferenceData& data);

private:
    template <class Step>
    bool tolerate(Step&& step);
    void keepChecked(bool done, const CheckResult& r);

    SelectionCase m_case;
    bool m_wideOnCircuit1 = true;
    std::optional<CheckedPack> m_checked;
    std::vector<std::string> m_models;  // the model list's entries
    Controls& m_controls;
    Dialogs& m_dialogs;
    DataFailure m_onDataFailure;
};

}  // namespace kordel
