/*
 * Decodes a stored picture into a form image on request, caching nothing here.
 */
#include "screens/images.h"

#include "pictures/metafile.h"

namespace screens {

forms::Image image(pictures::Id id)
{
    const auto file = pictures::file(id);
    // The id alone picks the reader, so another metafile picture must be added to this test.
    const pictures::Bitmap bitmap =
        id == pictures::Id::Pine ? pictures::readPlaceableMetafile(file) : pictures::readBitmapFile(file);
    return {bitmap.dib, bitmap.width, bitmap.height};
}

}  // namespace screens
