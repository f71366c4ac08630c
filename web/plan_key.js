// The plan's key: each mark drawn small in its own colour beside its words. The marks' shapes
// are page.css's; their colours are the plan's own.
import RaymazePlan from "./plan.js";

const RaymazePlanKey = (() => {
  function show(list, facts, palette, document) {
    list.replaceChildren(...RaymazePlan.key(facts, palette).map(([look, colour, words]) => {
      const item = document.createElement("li"), swatch = document.createElement("span"), mark = document.createElement("i");
      swatch.className = "swatch";
      swatch.setAttribute("aria-hidden", "true");
      mark.className = look;
      mark.style.setProperty("--mark", colour);
      if (look === "number") mark.textContent = "1";
      swatch.append(mark);
      item.append(swatch, words);
      return item;
    }));
  }
  return { show };
})();

export default RaymazePlanKey;
