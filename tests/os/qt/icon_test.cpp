// The program's icon, drawn from its built-in picture at every size a desktop asks for.
#include "os/qt/icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "support/qt_application.h"

namespace {

class IconTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::EnsureQApplication(); }
};

// The icon must offer 16 and 256 pixel images. Each small size is converted to ARGB32 so alpha can
// be read per pixel.
TEST_F(IconTest, DrawsTheSheetAndTheTickAtSmallAndLargeSizes) {
    const QIcon icon = os::qt::ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    for (const int size : {16, 32, 48}) {
        SCOPED_TRACE(size);
        const QImage image =
            icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), QSize(size, size));
        int opaque = 0;
        int light = 0;
        int green = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Pixels with alpha below 200 count as see-through. Opaque ones count as paper
                // when very light, and as tick when green beats both red and blue by more than 40.
                if (c.alpha() < 200) continue;
                ++opaque;
                if (c.lightness() > 230) ++light;
                if (c.green() > c.red() + 40 && c.green() > c.blue() + 40) ++green;
            }
        }
        // The sheet covers about half of the square, and its corners stay see-through.
        EXPECT_GT(opaque, size * size / 3);
        EXPECT_LT(opaque, size * size * 9 / 10);
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        // At 16 pixels the limits are more than 85 and fewer than 230 opaque pixels, more than 25
        // light ones and more than 8 green ones.
        EXPECT_GT(light, size * size / 10) << "no paper";
        EXPECT_GT(green, size / 2) << "no tick";
    }
}

}  // namespace
