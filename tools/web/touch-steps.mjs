// What a finger plays in tools/web/touch-play.mjs, in screen points of a phone held
// sideways (915x412 CSS pixels, y down): the menu to the window check, the house's
// controls, the chase's. The pictures are touch-*.png.
export default async function play(t) {
  // The menu: the start-up hands over after 8 s; PLAY, the bar, START. The
  // waits are real time: the game's clock keeps it down to 3 frames a second.
  await t.open("scene=Startup&settings=no-ads.toml");
  await t.sleep(12000);
  const menu = await t.shot("01-menu");
  await t.tap(153, 153, "PLAY");
  await t.sleep(5000);
  t.changed(menu, await t.shot("02-loading"), "PLAY");
  await t.tap(457, 266, "START");
  await t.sleep(4000);
  const windows = await t.shot("03-window-check");
  await t.drag([96, 316], [96, 266], 3, 10, "the stick forward");
  t.changed(windows, await t.shot("04-window-check-walked"), "the stick");
  await t.check("scenario=web/touch_menu_check.txt&scene=Scene_MainMenu&settings=no-ads.toml");

  // The house, once its fly-over has handed over: a look, a walk, the minimap's +, pause.
  await t.open("scene=Gameplay&seed=3&settings=house_touch.toml");
  await t.sleep(7000);
  const house = await t.shot("10-house");
  // The look pad turns the view 0.2 degrees a pixel: a short swipe across.
  await t.drag([600, 200], [690, 200], 3, 2, "the look pad");
  const looked = await t.shot("11-house-looked");
  t.changed(house, looked, "the look pad");
  await t.drag([96, 316], [96, 266], 3, 10, "the stick forward");
  const walked = await t.shot("12-house-walked");
  t.changed(looked, walked, "the stick");
  await t.tap(886, 166, "the minimap's +");
  await t.frames(3);
  t.changed(walked, await t.shot("13-house-zoomed"), "the minimap's +");
  await t.tap(889, 26, "pause");
  await t.frames(3);
  await t.shot("14-house-paused");

  // The chase: a walk, a look, the SWAT button.
  await t.open("scene=Chase&seed=7&settings=ads-off.toml");
  await t.sleep(4000);
  const chase = await t.shot("20-chase");
  await t.drag([90, 322], [90, 272], 3, 10, "the stick forward");
  await t.drag([600, 200], [660, 200], 2, 2, "the look pad");
  const moved = await t.shot("21-chase-moved");
  t.changed(chase, moved, "the stick and the look pad");
  await t.touch("touchStart", [[841, 338]]);
  await t.frames(3);
  await t.shot("22-chase-swat");
  await t.touch("touchEnd", []);
  await t.frames(2);
}
