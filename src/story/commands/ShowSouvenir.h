#pragma once

#include "story/Command.h"

namespace Velmora {

struct Souvenir;
struct Sprite;

// Unlocks a souvenir on the server and shows its picture.
class ShowSouvenir : public Command {
public:
    const std::string& souvenirName() const { return m_Souvenir; }
    // Null when the SouvenirsManager does not know it.
    std::shared_ptr<const Souvenir> souvenir() const;

    std::string GetSummary() const override { return "ShowSouvenir"; }
    std::string GetError() const override;
    Color GetButtonColor() const override;

    DERIVED_RECORD(Command, m_Souvenir)

protected:
    void OnEnter() override;

private:
    void Unlock(bool retryPost);
    void OnUnlocked(bool isNew);
    void OnUnlockError();
    Routine Display();
    static Routine ShowPicture(std::shared_ptr<Sprite> picture);

    std::string m_Souvenir;
};

} // namespace Velmora
