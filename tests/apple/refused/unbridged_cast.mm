// Must be refused: an owned Core Foundation reference cast to an Objective-C object under ARC
// without saying who releases it.
#include <CoreFoundation/CoreFoundation.h>
#include <Foundation/Foundation.h>

NSString* uuidText(CFUUIDRef uuid) {
    return (NSString*)CFUUIDCreateString(kCFAllocatorDefault, uuid);
}
