#pragma once

#include "engine/core/object.h"

// Builders of the popup kinds' templates, one per kind; the root gets the kind's component.
namespace Norvu::Module::Popup::Templates {

void BuildAdvertisement(engine::Object& root);
void BuildAffiliate(engine::Object& root);
void BuildReviewStar(engine::Object& root);
void BuildReviewInput(engine::Object& root);
void BuildKidslock(engine::Object& root);
void BuildSetting(engine::Object& root);
void BuildHome(engine::Object& root);
void BuildImage4Button(engine::Object& root);

}  // namespace Norvu::Module::Popup::Templates
