#pragma once
// Where panel templates come from: code registers a builder per panel class under
// "Prefabs/UI/Panels/" + the class name, and the menus load it from the resources on first
// use. The template is a full-screen UI object named after the class, carrying the panel, and
// inactive, so a loaded copy stays hidden until the menu shows it (its OnEnable then runs with
// the payload in place). `fill` adds the panel's content and sets its fields.
#include <functional>
#include <string>

#include "platform/resources/Resources.h"
#include "platform/ui/UiBuilder.h"
#include "ui/singletons/TypeName.h"

inline const std::string kPanelResourcesFolder = "Prefabs/UI/Panels/";

template <class P>
std::string PanelTemplatePath() {
  return kPanelResourcesFolder + ShortTypeName<P>();
}

// Registers (or replaces) the template of panel class P.
template <class P>
void RegisterPanelTemplate(std::function<void(P& panel)> fill = {}) {
  engine::Resources::Register(PanelTemplatePath<P>(), [fill](engine::Transform& holder) {
    engine::GameObject* root = engine::UiBuilder::Object(ShortTypeName<P>(), &holder);
    engine::UiBuilder::Stretch(*root->GetComponent<engine::RectTransform>());
    P* panel = root->AddComponent<P>();
    if (fill) fill(*panel);
    root->SetActive(false);
    return root;
  });
}
