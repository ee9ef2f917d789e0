// The built-in pictures as the picture boxes draw them.
#pragma once

#include "forms/forms.h"
#include "pictures/pictures.h"

namespace screens {

// The bitmap of a stored picture: a BMP file's own, or the one inside the pine's metafile.
forms::Image image(pictures::Id id);

inline forms::Image spyMap() { return image(pictures::Id::SpyMap); }
inline forms::Image pine() { return image(pictures::Id::Pine); }
inline forms::Image well() { return image(pictures::Id::Well); }
inline forms::Image church() { return image(pictures::Id::Church); }
inline forms::Image city() { return image(pictures::Id::City); }
inline forms::Image matrix() { return image(pictures::Id::Matrix); }
inline forms::Image letterTable() { return image(pictures::Id::LetterTable); }
inline forms::Image leftGrille() { return image(pictures::Id::LeftGrille); }
inline forms::Image middleGrille() { return image(pictures::Id::MiddleGrille); }
inline forms::Image rightGrille() { return image(pictures::Id::RightGrille); }

}  // namespace screens
