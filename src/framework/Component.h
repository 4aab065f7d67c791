// Component base: owner, name, state flags; owned components die with their owner.
#pragma once
#include <functional>
#include <string>
#include <vector>

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;

enum class TOperation { opRemove };

// Component state bits.
enum : unsigned { csDesigning = 2, csDestroying = 4 };

class TComponent : public TObject {
public:
    // An owner takes the new component into its list and destroys it with itself.
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return FOwner; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& name) { FName = name; }
    unsigned ComponentState() const { return FState; }
    bool Designing() const { return (FState & csDesigning) != 0; }
    void SetDesigning(bool on);
    const std::vector<TComponent*>& Components() const { return FComponents; }

    // Called after the owner has set every stored property (the form has been "read").
    virtual void Loaded() {}
    // Told when a component of the same owner goes away, so references to it can be cleared.
    virtual void Notification(TComponent* AComponent, TOperation Operation);

private:
    void RemoveComponent(TComponent* c);
    TComponent* FOwner = nullptr;
    std::string FName;
    unsigned FState = 0;
    std::vector<TComponent*> FComponents;
};
