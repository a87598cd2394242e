/*
 * Binds a catalogue entry's name, price, spawn template, icon and three kind flags to field names.
 * The flags are separate booleans, and nothing here stops an entry from setting more than one.
 */
#include "game/store/ItemButtonsCreator.h"

#include "platform/loader/Template.h"
#include "platform/objects/TypeBuilder.h"
#include "platform/render/Sprite.h"

void ItemButtonsCreator::Bind(hw::TypeBuilder<ItemButtonsCreator>& b) {
    b.Field("NameItem", &ItemButtonsCreator::NameItem);
    b.Field("PriceItem", &ItemButtonsCreator::PriceItem);
    b.Field("SpawnItemOBJ", &ItemButtonsCreator::SpawnItemOBJ);
    b.Field("ImageIcon", &ItemButtonsCreator::ImageIcon);
    b.Field("IsWallPaint", &ItemButtonsCreator::IsWallPaint);
    b.Field("IsGroundPaint", &ItemButtonsCreator::IsGroundPaint);
    b.Field("IsFurniture", &ItemButtonsCreator::IsFurniture);
}
