#include "status_item_menu.hpp"

#import <AppKit/AppKit.h>

#include <QString>

// One menu item's target: the entry it was made from, kept by value so that a rebuild while
// the menu is open never changes what an item already shown does.
@interface KelvaneMenuTarget : NSObject {
@public
    kelvane::MenuEntry entry;
    kelvane::MenuRenderer::Choose choose;
}
- (void)choose:(id)sender;
@end

@implementation KelvaneMenuTarget
- (void)choose:(id)sender {
    (void)sender;
    choose(entry);
}
@end

// Knows whether the menu is open, so that targets of items still on screen stay alive.
@interface KelvaneMenuDelegate : NSObject <NSMenuDelegate> {
@public
    bool open;
}
@end

@implementation KelvaneMenuDelegate
- (void)menuWillOpen:(NSMenu*)menu {
    (void)menu;
    open = true;
}
- (void)menuDidClose:(NSMenu*)menu {
    (void)menu;
    open = false;
}
@end

namespace kelvane {

struct StatusItemMenu::Native {
    NSStatusItem* item = nil;
    NSMenu* menu = nil;
    KelvaneMenuDelegate* delegate = nil;
    // A menu item holds its target weakly; these hold them. While the menu is open the old
    // ones are kept too, for an item chosen just as the menu is rebuilt.
    NSMutableArray<KelvaneMenuTarget*>* targets = nil;
    Choose choose;
    // The latest icon, kept for a status item made after the first render.
    NSImage* image = nil;
    NSString* label = nil;

    void applyIcon() {
        if (item != nil && item.button != nil) {
            item.button.image = image;
            item.button.accessibilityLabel = label;
        }
    }

    NSMenu* build(const std::vector<MenuEntry>& entries) {
        NSMenu* built = [[NSMenu alloc] initWithTitle:@""];
        built.autoenablesItems = NO;
        for (const MenuEntry& entry : entries) {
            [built addItem:makeItem(entry)];
        }
        return built;
    }

    NSMenuItem* makeItem(const MenuEntry& entry) {
        if (entry.kind == MenuEntry::Kind::separator) {
            return [NSMenuItem separatorItem];
        }
        NSString* key =
            entry.keyEquivalent.isNull() ? @"" : QString(entry.keyEquivalent).toNSString();
        NSMenuItem* menuItem = [[NSMenuItem alloc] initWithTitle:entry.text.toNSString()
                                                          action:nil
                                                   keyEquivalent:key];
        menuItem.keyEquivalentModifierMask = NSEventModifierFlagCommand;
        menuItem.enabled = entry.enabled;
        if (entry.kind == MenuEntry::Kind::toggle) {
            menuItem.state = entry.checked ? NSControlStateValueOn : NSControlStateValueOff;
        }
        if (entry.kind == MenuEntry::Kind::submenu) {
            menuItem.submenu = build(entry.children);
        } else if (entry.kind != MenuEntry::Kind::text) {
            KelvaneMenuTarget* target = [[KelvaneMenuTarget alloc] init];
            target->entry = entry;
            target->choose = choose;
            [targets addObject:target];
            menuItem.target = target;
            menuItem.action = @selector(choose:);
        }
        return menuItem;
    }
};

StatusItemMenu::StatusItemMenu(Choose choose) : native_(std::make_unique<Native>()) {
    native_->choose = std::move(choose);
    native_->targets = [NSMutableArray array];
    native_->delegate = [[KelvaneMenuDelegate alloc] init];
    native_->menu = [[NSMenu alloc] initWithTitle:@""];
    native_->menu.autoenablesItems = NO;
    native_->menu.delegate = native_->delegate;
}

StatusItemMenu::~StatusItemMenu() {
    if (native_->item != nil) {
        [NSStatusBar.systemStatusBar removeStatusItem:native_->item];
    }
}

void StatusItemMenu::show() {
    if (native_->item == nil) {
        native_->item =
            [NSStatusBar.systemStatusBar statusItemWithLength:NSVariableStatusItemLength];
        native_->item.menu = native_->menu;
        native_->applyIcon();
    }
}

void StatusItemMenu::render(const MenuBarIconState& icon, const std::vector<MenuEntry>& entries) {
    native_->label = icon.accessibilityLabel.toNSString();
    native_->image = [NSImage
        imageWithSystemSymbolName:[NSString stringWithUTF8String:systemSymbolName(icon.symbol)]
         accessibilityDescription:native_->label];
    // Drawn by the menu bar in its own colours, light, dark and highlighted.
    [native_->image setTemplate:YES];
    native_->applyIcon();

    if (!native_->delegate->open) {
        [native_->targets removeAllObjects];
    }
    // The same menu object, refilled: an open menu shows the new items where it stands.
    [native_->menu removeAllItems];
    for (const MenuEntry& entry : entries) {
        [native_->menu addItem:native_->makeItem(entry)];
    }
}

} // namespace kelvane
