// Must be refused: a call to a method introduced in macOS 14 from a build whose deployment
// target is 13.3, without asking @available first.
#import <AppKit/AppKit.h>

void bringToFront() {
    [NSApp activate];
}
