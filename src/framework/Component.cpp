// Component ownership and removal notifications.
#include "framework/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
    if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
    FState |= csDestroying;
    // Last created goes first, as a form tears down its components.
    while (!FComponents.empty()) {
        TComponent* c = FComponents.back();
        delete c;  // its destructor removes it from our list
    }
    if (FOwner) FOwner->RemoveComponent(this);
}

void TComponent::SetDesigning(bool on) {
    if (on) FState |= csDesigning; else FState &= ~csDesigning;
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(FComponents.begin(), FComponents.end(), c);
    if (it != FComponents.end()) FComponents.erase(it);
    Notification(c, TOperation::opRemove);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation) {
    if (Operation != TOperation::opRemove) return;
    // The owner passes a removal on to everything it still owns.
    for (TComponent* c : std::vector<TComponent*>(FComponents))
        if (c != AComponent) c->Notification(AComponent, Operation);
}
