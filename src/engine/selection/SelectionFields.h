#pragma once
// The fields of the selection case bound to the plate selection dialog's
// controls, in the order of its data exchange (which is not the order of
// the controls on the dialog); the date picker comes last.

#include "common/Controls.h"
#include "selection/SelectionCase.h"

namespace kordel {

template <class F>
void VisitBoundFields(SelectionCase& c, F&& f)
{
    using K = FieldKind;
    f("channelVelocity1", &c.channelVelocity1, K::Number);
    f("channelVelocity2", &c.channelVelocity2, K::Number);
    f("plateMaterial", &c.plateMaterial, K::Text);
    f("plateThickness", &c.plateThickness, K::Number);
    f("modelName", &c.modelName, K::Text);
    f("plateCountLow", &c.plateCountLow, K::Number);
    f("lmtd", &c.lmtd, K::Number);
    f("plateCountHigh", &c.plateCountHigh, K::Number);
    f("portVelocity1", &c.portVelocity1, K::Number);
    f("portVelocity2", &c.portVelocity2, K::Number);
    f("passes1", &c.passes1, K::Number);
    f("passes2", &c.passes2, K::Number);
    f("gasketMaterial", &c.gasketMaterial, K::Text);
    f("gasketAllowedTemperature", &c.gasketAllowedTemperature, K::Number);
    f("kClean", &c.kClean, K::Number);
    f("requiredArea", &c.requiredArea, K::Number);
    f("designUnit", &c.designUnit, K::Text);
    f("designer", &c.designer, K::Text);
    f("exchangeArea", &c.exchangeArea, K::Number);
    f("kFouled", &c.kFouled, K::Number);
    f("pressureDrop1", &c.pressureDrop1, K::Number);
    f("pressureDrop2", &c.pressureDrop2, K::Number);
    f("margin", &c.margin, K::Number);
    f("plateCountMedium", &c.plateCountMedium, K::Number);
    f("customer", &c.customer, K::Text);
    f("project", &c.project, K::Text);
    f("documentNumber", &c.documentNumber, K::Text);
    f("propertyCorrection1", &c.propertyCorrection1, K::Number);
    f("propertyCorrection2", &c.propertyCorrection2, K::Number);
    f("frameType", &c.frameType, K::Text);
    f("providedArea", &c.providedArea, K::Whole);
    f("remarks", &c.remarks, K::Text);
    f("date", &c.date, K::Date);
}

}  // namespace kordel
