#pragma once
// Tween shortcuts on UI elements, written over the members the UI toolkit's types offer, so each works with any
// engine object that has them:
//     rectangle transform:  Vector2 GetAnchoredPosition() const;  void SetAnchoredPosition(Vector2);
//     image, text, graphic: Color GetColor() const;               void SetColor(Color);
//     outline effect:       Color GetEffectColor() const;         void SetEffectColor(Color);
//     canvas group:         float GetAlpha() const;               void SetAlpha(float);
//     filled image:         float GetFillAmount() const;          void SetFillAmount(float);
//     slider:               float GetValue() const;               void SetValue(float);
// Scale tweens of UI elements are the transform shortcuts (a rectangle transform is a transform).
#include <concepts>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPlugins.h"

namespace engine {

namespace detail {
template <class T>
concept HasAnchoredPosition = std::derived_from<T, Object> && requires(T& t, Vector2 v) {
    { t.GetAnchoredPosition() } -> std::convertible_to<Vector2>;
    t.SetAnchoredPosition(v);
};
template <class T>
concept HasColor = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept HasEffectColor = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.GetEffectColor() } -> std::convertible_to<Color>;
    t.SetEffectColor(c);
};
template <class T>
concept HasAlpha = std::derived_from<T, Object> && requires(T& t, float a) {
    { t.GetAlpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};
template <class T>
concept HasFillAmount = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.GetFillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};
template <class T>
concept HasValue = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.GetValue() } -> std::convertible_to<float>;
    t.SetValue(f);
};

struct AnchoredPositionAccess {
    template <class T>
    static Vector2 Get(T& t) {
        return t.GetAnchoredPosition();
    }
    template <class T>
    static void Set(T& t, Vector2 v) {
        t.SetAnchoredPosition(v);
    }
};
/// The colour of a graphic, or the effect colour of an outline.
struct ColorAccess {
    template <class T>
    static Color Get(T& t) {
        if constexpr (HasEffectColor<T>)
            return t.GetEffectColor();
        else
            return t.GetColor();
    }
    template <class T>
    static void Set(T& t, Color c) {
        if constexpr (HasEffectColor<T>)
            t.SetEffectColor(c);
        else
            t.SetColor(c);
    }
};
/// A canvas group's alpha, or the alpha of a colour (the other channels kept as they are at each step).
struct AlphaAccess {
    template <class T>
    static float Get(T& t) {
        if constexpr (HasAlpha<T>)
            return t.GetAlpha();
        else
            return ColorAccess::Get(t).a;
    }
    template <class T>
    static void Set(T& t, float a) {
        if constexpr (HasAlpha<T>) {
            t.SetAlpha(a);
        } else {
            Color c = ColorAccess::Get(t);
            c.a = a;
            ColorAccess::Set(t, c);
        }
    }
};
struct FillAmountAccess {
    template <class T>
    static float Get(T& t) {
        return t.GetFillAmount();
    }
    template <class T>
    static void Set(T& t, float f) {
        t.SetFillAmount(f);
    }
};
struct ValueAccess {
    template <class T>
    static float Get(T& t) {
        return t.GetValue();
    }
    template <class T>
    static void Set(T& t, float f) {
        t.SetValue(f);
    }
};
}  // namespace detail

///@name Rectangle transforms
/// Anchored position to `endValue` over `duration` seconds.
template <detail::HasAnchoredPosition T>
Tween DOAnchorPos(T* target, Vector2 endValue, float duration) {
    return detail::StartAccessorTween<detail::AnchoredPositionAccess>(target, endValue, duration, "DOAnchorPos");
}
/// The horizontal anchored position only.
template <detail::HasAnchoredPosition T>
Tween DOAnchorPosX(T* target, float endValue, float duration) {
    return detail::StartAccessorTween<detail::AxisAccess<detail::AnchoredPositionAccess, 0>>(target, endValue, duration,
                                                                                             "DOAnchorPosX");
}
/// The vertical anchored position only.
template <detail::HasAnchoredPosition T>
Tween DOAnchorPosY(T* target, float endValue, float duration) {
    return detail::StartAccessorTween<detail::AxisAccess<detail::AnchoredPositionAccess, 1>>(target, endValue, duration,
                                                                                             "DOAnchorPosY");
}

///@name Colours and alpha
/// Colour of an image or text, or effect colour of an outline, to `endValue`.
template <class T>
requires detail::HasColor<T> || detail::HasEffectColor<T> Tween DOColor(T* target, Color endValue, float duration) {
    return detail::StartAccessorTween<detail::ColorAccess>(target, endValue, duration, "DOColor");
}
/// Alpha of a canvas group, or the alpha of an image's, text's or outline's colour, to `endValue`.
template <class T>
requires detail::HasAlpha<T> || detail::HasColor<T> || detail::HasEffectColor<T> Tween DOFade(T* target, float endValue,
                                                                                              float duration) {
    return detail::StartAccessorTween<detail::AlphaAccess>(target, endValue, duration, "DOFade");
}

///@name Values
/// Fill amount of a filled image to `endValue`.
template <detail::HasFillAmount T>
Tween DOFillAmount(T* target, float endValue, float duration) {
    return detail::StartAccessorTween<detail::FillAmountAccess>(target, endValue, duration, "DOFillAmount");
}
/// Value of a slider to `endValue`.
template <detail::HasValue T>
Tween DOValue(T* target, float endValue, float duration) {
    return detail::StartAccessorTween<detail::ValueAccess>(target, endValue, duration, "DOValue");
}

}  // namespace engine
