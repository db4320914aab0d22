// Apple compile check: the AppKit classes, functions and constants Kelvane uses: the
// application and the workspace, symbols and drawing, fonts, and the status item with its menu.
#pragma once

#include <Foundation/Foundation.h>

#ifdef __cplusplus
// C linkage keeps a C++ compiler from mangling names such as NSRectFillUsingOperation, so
// Objective-C and Objective-C++ sources refer to the same symbol.
#define APPKIT_EXTERN extern "C"
#else
#define APPKIT_EXTERN extern
#endif

// Up to the matching END a plain object pointer means nonnull, so only the exceptions carry a
// nullable mark.
NS_ASSUME_NONNULL_BEGIN

@class NSMenu, NSImage;

// The order gives the values: Regular is 0, Accessory 1 and Prohibited 2, so an entry put in
// between would shift the later ones.
typedef NS_ENUM(NSInteger, NSApplicationActivationPolicy) {
    NSApplicationActivationPolicyRegular,
    NSApplicationActivationPolicyAccessory,
    NSApplicationActivationPolicyProhibited,
};

@interface NSResponder : NSObject
@end

@interface NSApplication : NSResponder
@property(class, readonly, strong) __kindof NSApplication* sharedApplication;
- (void)activateIgnoringOtherApps:(BOOL)ignoreOtherApps
    API_DEPRECATED("Use -activate instead.", macos(10.0, 14.0));
- (void)activate API_AVAILABLE(macos(14.0));
- (void)terminate:(nullable id)sender;
@end
APPKIT_EXTERN __kindof NSApplication* _Null_unspecified NSApp;
APPKIT_EXTERN NSNotificationName const NSApplicationDidChangeScreenParametersNotification;

// With a deployment target of 13.3, a class from 10.6 needs no @available check, while
// -[NSApplication activate] from 14.0 does.
API_AVAILABLE(macos(10.6))
@interface NSRunningApplication : NSObject
@property(readonly, getter=isTerminated) BOOL terminated;
// Nil for a process that has no bundle identifier, so check it before using it as a key.
@property(nullable, readonly, copy) NSString* bundleIdentifier;
@property(nullable, readonly, copy) NSString* localizedName;
// The same type AXUIElementCreateApplication takes, so the value passes on without conversion.
@property(readonly) pid_t processIdentifier;
@property(readonly) NSApplicationActivationPolicy activationPolicy;
@end

@interface NSWorkspace : NSObject
@property(class, readonly, strong) NSWorkspace* sharedWorkspace;
// The workspace posts its NSWorkspace notifications here and not to the default center, where an
// observer would never hear them. NSApplicationDidChangeScreenParametersNotification does go to
// the default center.
@property(readonly, strong) NSNotificationCenter* notificationCenter;
@property(readonly, copy)
    NSArray<NSRunningApplication*>* runningApplications API_AVAILABLE(macos(10.6));
- (nullable NSURL*)URLForApplicationWithBundleIdentifier:(NSString*)bundleIdentifier
    API_AVAILABLE(macos(10.6));
- (BOOL)openURL:(NSURL*)url;
@end
APPKIT_EXTERN NSNotificationName const NSWorkspaceDidWakeNotification;
APPKIT_EXTERN NSNotificationName const
    NSWorkspaceScreensDidWakeNotification API_AVAILABLE(macos(10.6));
// Screens can sleep while the machine stays awake, so the machine and the screens each have their
// own sleep and wake names.
APPKIT_EXTERN NSNotificationName const NSWorkspaceWillSleepNotification;
APPKIT_EXTERN NSNotificationName const
    NSWorkspaceScreensDidSleepNotification API_AVAILABLE(macos(10.6));
APPKIT_EXTERN NSNotificationName const
    NSWorkspaceActiveSpaceDidChangeNotification API_AVAILABLE(macos(10.6));
APPKIT_EXTERN NSNotificationName const NSWorkspaceDidLaunchApplicationNotification;
APPKIT_EXTERN NSNotificationName const NSWorkspaceDidTerminateApplicationNotification;

// In Objective-C this is a plain CGFloat, so the compiler accepts any number as a weight; the
// typing matters only to Swift.
typedef CGFloat NSFontWeight NS_TYPED_EXTENSIBLE_ENUM;
// The values live in the framework, not in the header, so a weight cannot be used where a
// compile-time constant is required.
APPKIT_EXTERN const NSFontWeight NSFontWeightRegular API_AVAILABLE(macos(10.11));
APPKIT_EXTERN const NSFontWeight NSFontWeightMedium API_AVAILABLE(macos(10.11));
APPKIT_EXTERN const NSFontWeight NSFontWeightSemibold API_AVAILABLE(macos(10.11));

typedef NSString* NSFontDescriptorSystemDesign NS_TYPED_ENUM;
APPKIT_EXTERN NSFontDescriptorSystemDesign const
    NSFontDescriptorSystemDesignRounded API_AVAILABLE(macos(10.15));

@interface NSFontDescriptor : NSObject <NSCopying>
- (nullable NSFontDescriptor*)fontDescriptorWithDesign:(NSFontDescriptorSystemDesign)design
    API_AVAILABLE(macos(10.15));
@end

@interface NSFont : NSObject <NSCopying>
+ (NSFont*)systemFontOfSize:(CGFloat)fontSize;
+ (NSFont*)systemFontOfSize:(CGFloat)fontSize
                     weight:(NSFontWeight)weight API_AVAILABLE(macos(10.11));
+ (nullable NSFont*)fontWithDescriptor:(NSFontDescriptor*)fontDescriptor size:(CGFloat)fontSize;
// To change the design, take this descriptor, ask it for the design, and pass the result to
// fontWithDescriptor:size:. The middle step can return nil, which the last step does not accept,
// and the last step can return nil too.
@property(readonly, strong) NSFontDescriptor* fontDescriptor;
@property(nullable, readonly, copy) NSString* familyName;
@end

typedef NS_ENUM(NSUInteger, NSCompositingOperation) {
    // SourceIn keeps the new color only where something is already drawn, scaled by the alpha
    // there: an opaque fill over a pixel with alpha 0.5 leaves alpha 0.5. That is how a drawn
    // shape can be tinted with a rectangle fill.
    NSCompositingOperationClear = 0,
    NSCompositingOperationCopy = 1,
    NSCompositingOperationSourceOver = 2,
    NSCompositingOperationSourceIn = 3,
};

@interface NSGraphicsContext : NSObject
+ (NSGraphicsContext*)graphicsContextWithCGContext:(CGContextRef)graphicsPort
                                           flipped:(BOOL)initialFlippedState
    API_AVAILABLE(macos(10.10));
// Drawing calls such as -[NSColor set] act on this context. When it is changed between
// saveGraphicsState and restoreGraphicsState, the restore brings the earlier one back, so each
// save needs its restore.
@property(class, nullable, strong) NSGraphicsContext* currentContext;
+ (void)saveGraphicsState;
+ (void)restoreGraphicsState;
@end

@interface NSColor : NSObject <NSCopying>
+ (NSColor*)colorWithSRGBRed:(CGFloat)red
                       green:(CGFloat)green
                        blue:(CGFloat)blue
                       alpha:(CGFloat)alpha API_AVAILABLE(macos(10.7));
- (void)set;
@end

APPKIT_EXTERN void NSRectFillUsingOperation(NSRect rect, NSCompositingOperation op);

// The class dates from 11.0 but multicolor and combining from 12.0, so a check for the class alone
// does not cover them. Combining returns a new configuration and leaves the receiver as it was.
API_AVAILABLE(macos(11.0))
@interface NSImageSymbolConfiguration : NSObject <NSCopying>
+ (instancetype)configurationWithPointSize:(CGFloat)pointSize weight:(NSFontWeight)weight;
+ (instancetype)configurationPreferringMulticolor API_AVAILABLE(macos(12.0));
- (instancetype)configurationByApplyingConfiguration:(NSImageSymbolConfiguration*)configuration
    API_AVAILABLE(macos(12.0));
@end

@interface NSImage : NSObject <NSCopying>
+ (nullable instancetype)imageWithSystemSymbolName:(NSString*)name
                          accessibilityDescription:(nullable NSString*)description
    API_AVAILABLE(macos(11.0));
- (nullable NSImage*)imageWithSymbolConfiguration:(NSImageSymbolConfiguration*)configuration
    API_AVAILABLE(macos(11.0));
// Measured in points, not pixels.
@property NSSize size;
// The property is named "template", a keyword in C++: Objective-C++ reaches it by its methods.
- (BOOL)isTemplate;
- (void)setTemplate:(BOOL)isTemplate;
@property(nullable, copy) NSString* accessibilityDescription API_AVAILABLE(macos(10.10));
- (void)drawInRect:(NSRect)rect
          fromRect:(NSRect)fromRect
         operation:(NSCompositingOperation)op
          fraction:(CGFloat)delta;
@end

// Status items and menus.
typedef NS_OPTIONS(NSUInteger, NSEventModifierFlags) {
    // One bit for each modifier, so they combine with or: Shift and Command give 0x20000 |
    // 0x100000 = 0x120000.
    NSEventModifierFlagCapsLock = 1 << 16,
    NSEventModifierFlagShift = 1 << 17,
    NSEventModifierFlagControl = 1 << 18,
    NSEventModifierFlagOption = 1 << 19,
    NSEventModifierFlagCommand = 1 << 20,
};

typedef NSInteger NSControlStateValue NS_TYPED_EXTENSIBLE_ENUM;
// Mixed is -1 and so counts as true in a plain condition; compare a state with
// NSControlStateValueOn instead.
static const NSControlStateValue NSControlStateValueMixed API_AVAILABLE(macos(10.13)) = -1;
static const NSControlStateValue NSControlStateValueOff API_AVAILABLE(macos(10.13)) = 0;
static const NSControlStateValue NSControlStateValueOn API_AVAILABLE(macos(10.13)) = 1;

@interface NSMenuItem : NSObject <NSCopying>
+ (NSMenuItem*)separatorItem;
- (instancetype)initWithTitle:(NSString*)string
                       action:(nullable SEL)selector
                keyEquivalent:(NSString*)charCode NS_DESIGNATED_INITIALIZER;
@property(copy) NSString* title;
// Weak: the item does not keep its target alive, so something else must own it. With a nil target
// the action goes along the responder chain.
@property(nullable, weak) id target;
@property(nullable) SEL action;
@property(copy) NSString* keyEquivalent;
// A new item starts with Command as its mask, so a shortcut with other modifiers has to set this.
@property NSEventModifierFlags keyEquivalentModifierMask;
@property(getter=isEnabled) BOOL enabled;
@property NSControlStateValue state;
@property NSInteger tag;
@property(nullable, strong) NSMenu* submenu;
@end

@protocol NSMenuDelegate <NSObject>
@optional
- (void)menuWillOpen:(NSMenu*)menu;
- (void)menuDidClose:(NSMenu*)menu;
@end

@interface NSMenu : NSObject <NSCopying>
- (instancetype)initWithTitle:(NSString*)title NS_DESIGNATED_INITIALIZER;
- (void)addItem:(NSMenuItem*)newItem;
- (void)removeAllItems;
// A copy: changing the menu goes through addItem: and removeAllItems, not through this array.
@property(readonly, copy) NSArray<NSMenuItem*>* itemArray;
// While this is YES, the default, the menu works out each item's enabled state itself and
// overrides the one set by hand. Set it to NO for NSMenuItem's enabled to hold.
@property BOOL autoenablesItems;
// Weak, so the owner must keep the delegate alive. Both of its methods are optional.
@property(nullable, weak) id<NSMenuDelegate> delegate;
- (void)cancelTracking;
@end

@interface NSView : NSResponder
@property(nullable, copy) NSString* toolTip;
@property(nullable, copy) NSString* accessibilityLabel API_AVAILABLE(macos(10.10));
@end
@interface NSControl : NSView
@end
@interface NSButton : NSControl
@property(nullable, strong) NSImage* image;
@end
API_AVAILABLE(macos(10.10))
@interface NSStatusBarButton : NSButton
@end

@interface NSStatusItem : NSObject
@property(nullable, readonly, strong) NSStatusBarButton* button API_AVAILABLE(macos(10.10));
// Once a menu is set, a click on the item opens it instead of sending the button's action.
@property(nullable, strong) NSMenu* menu;
@property(getter=isVisible) BOOL visible API_AVAILABLE(macos(10.12));
@end

static const CGFloat NSVariableStatusItemLength = -1;
// Negative lengths are markers, not widths: -2 makes the item as wide as the bar is thick, and -1
// fits it to its content.
static const CGFloat NSSquareStatusItemLength = -2;

// The bar does not keep the item it returns alive; the caller must hold a strong reference or the
// item disappears.
@interface NSStatusBar : NSObject
@property(class, readonly, strong) NSStatusBar* systemStatusBar;
- (NSStatusItem*)statusItemWithLength:(CGFloat)length;
- (void)removeStatusItem:(NSStatusItem*)item;
@end

NS_ASSUME_NONNULL_END
