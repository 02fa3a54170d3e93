#pragma once

#include "engine/core/Component.h"
#include "presentation/records/CharacterPosition.h"

#include <map>

namespace Velmora {

class Camera;
class Character;

// The stage: it owns an episode's characters, brings them on and off, and zooms its camera on them.
// Each `onComplete` is called exactly once: when the move has ended, or at once if there is no move to make.
// A character that is none is passed over; so is a name that has no character, with an error in the log.
class CharacterManager : public Component {
public:
    using CharacterMap = std::map<std::string, Ref<Character>, std::less<>>;

    // Without a camera of its own it uses the main one. Characters are made on the layer of its object.
    explicit CharacterManager(Ref<Camera> stageCamera = nullptr);

    static Ref<CharacterManager> active() { return s_Active; }

    // Works out the stage points from the camera. It comes before any other use.
    void Initialize();

    Ref<Camera> stageCamera() const { return m_StageCamera; }
    const CharacterMap& characters() const { return m_Characters; }
    // Those in the centre: at most two, and never a cropped one.
    const std::vector<Ref<Character>>& charactersOnScreen() const { return m_CharactersOnScreen; }
    int GetCharacterOnScreenNumber() const { return static_cast<int>(m_CharactersOnScreen.size()); }
    Ref<Character> GetCharacterInstance(std::string_view characterName) const;

    Vec3 GetWorldPosition(CharacterPosition position) const;
    // Whether any of these places is taken.
    bool CheckPositions(CharacterPosition positions) const { return HasAny(m_CharacterFlags, positions); }

    // From the loaded CharacterData of that name. The player is never created.
    void CreateCharacter(const std::string& characterName);
    void CreateCharacters(const std::vector<std::string>& characterNames);
    void DestroyCharacter(std::string_view characterName);
    void SetModel(std::string_view characterName, uint8_t modelIndex);

    // To the centre, which holds two: a third stays where it is.
    void Show(Ref<Character> character, bool immediate, Action onComplete);
    void Show(std::string_view characterName, bool immediate, Action onComplete);
    void ShowCropped(Ref<Character> character, bool isRight, Action onComplete);
    void ShowCropped(std::string_view characterName, bool isRight, Action onComplete);
    void PlaceCharacterToOffscreenPosition(Ref<Character> character, bool isRight);
    void PlaceCharacterToOffscreenPosition(std::string_view characterName, bool isRight);
    // `middleLeavePosition` is where a character that stands alone goes; None leaves that to the stage.
    void Hide(Ref<Character> character, CharacterPosition middleLeavePosition, Action onComplete);
    void Hide(std::string_view characterName, CharacterPosition middleLeavePosition, Action onComplete);

    void ZoomOnCharacter(Ref<Character> character, float duration);
    void ZoomOnCharacter(std::string_view characterName, float duration);
    void ResetCameraZoom(float duration);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnAfterUpdate() override;
    void OnDestroy() override;

private:
    void ReadSettings();
    void FollowScreenShape();
    float CastScale() const;
    void FitCastToView();
    void FitToView(Character& character) const;
    float SideOffset() const;
    void PlaceSides();
    void SortByDepth();
    Vec3 PointInView(float x, float y) const;
    Routine DeactivateUnseenCharacters();
    Ref<Character> FindExpected(std::string_view characterName) const;

    void Move(Character& character, CharacterPosition position, float duration, Action onComplete = nullptr) const;
    void Park(Character& character, CharacterPosition wing) const;
    void EnterAlone(Character& character, float duration, Action onComplete);
    void EnterBeside(Character& character, float duration, Action onComplete);
    void FreeCenterPlace(Character& character);
    void FreeCroppedPlace(const Character& character);
    CharacterPosition ExitFor(const Character& character, CharacterPosition middleLeavePosition) const;
    static void PutAway(Ref<Character> character);

    void AimZooms();
    void ZoomTo(float progress, float duration);
    void SetZoom(float progress);

    static inline Ref<CharacterManager> s_Active;

    Ref<Camera> m_StageCamera;
    float m_Distance = 1.9f; // from the camera to the stage points
    float m_Aspect = 1;      // of the view that the stage points were placed in
    float m_CastScale = 1;   // of every character, below 1 on a view too narrow for two side by side
    float m_OffsetRatio = 0.25f;
    float m_MoveDuration = 0.5f;
    CharacterMap m_Characters;
    CharacterPosition m_CharacterFlags = CharacterPosition::None; // an offscreen flag, once set, stays
    std::map<CharacterPosition, Vec3> m_Positions;
    std::vector<Ref<Character>> m_CharactersOnScreen;

    // The camera never rolls, so a rotation is the direction that it looks in: the one from the eye to the point that a
    // zoom on that place looks at.
    std::map<CharacterPosition, Vec3> m_LookAts;
    Vec3 m_InitialRotation{0, 0, 1};
    Vec3 m_TargetRotation{0, 0, 1};
    float m_ZoomProgress = 0;
};

} // namespace Velmora
