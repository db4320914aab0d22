#include "mac_platform_services.hpp"

#import <AppKit/AppKit.h>

#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace kelvane {

QPixmap macSymbolPixmap(Symbol symbol, int pixels, const QColor& color, bool multicolor) {
    const qreal ratio = qApp != nullptr ? qApp->devicePixelRatio() : 1.0;
    const int side = static_cast<int>(std::lround(pixels * ratio));
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);

    NSImage* image =
        [NSImage imageWithSystemSymbolName:[NSString stringWithUTF8String:systemSymbolName(symbol)]
                  accessibilityDescription:nil];
    if (image != nil) {
        NSImageSymbolConfiguration* configuration =
            [NSImageSymbolConfiguration configurationWithPointSize:side weight:NSFontWeightMedium];
        if (multicolor) {
            configuration = [configuration
                configurationByApplyingConfiguration:[NSImageSymbolConfiguration
                                                         configurationPreferringMulticolor]];
        }
        image = [image imageWithSymbolConfiguration:configuration];

        CGColorSpaceRef space = CGColorSpaceCreateWithName(kCGColorSpaceSRGB);
        CGContextRef context = CGBitmapContextCreate(
            canvas.bits(), side, side, 8, canvas.bytesPerLine(), space,
            static_cast<CGBitmapInfo>(kCGImageAlphaPremultipliedFirst) | kCGBitmapByteOrder32Host);
        NSGraphicsContext* graphics = [NSGraphicsContext graphicsContextWithCGContext:context
                                                                              flipped:NO];
        [NSGraphicsContext saveGraphicsState];
        NSGraphicsContext.currentContext = graphics;
        // Fit the symbol into the square, keeping its proportions.
        const NSSize size = image.size;
        const CGFloat scale = std::min(side / size.width, side / size.height);
        const NSRect target =
            NSMakeRect((side - size.width * scale) / 2, (side - size.height * scale) / 2,
                       size.width * scale, size.height * scale);
        [image drawInRect:target
                 fromRect:NSZeroRect
                operation:NSCompositingOperationSourceOver
                 fraction:1.0];
        if (!multicolor) {
            [[NSColor colorWithSRGBRed:color.redF()
                                 green:color.greenF()
                                  blue:color.blueF()
                                 alpha:color.alphaF()] set];
            NSRectFillUsingOperation(NSMakeRect(0, 0, side, side), NSCompositingOperationSourceIn);
        }
        [NSGraphicsContext restoreGraphicsState];
        CGContextRelease(context);
        CGColorSpaceRelease(space);
    }
    QPixmap pixmap = QPixmap::fromImage(canvas);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace kelvane
