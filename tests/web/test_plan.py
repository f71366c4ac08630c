"""The plan, the inspector and the frame's steps: the program's own numbers, and the player
dragged and turned on the plan."""
import os
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from harness import *  # noqa: F401,F403 (the tests' shared vocabulary)


class PlanTest(PageTest):
    def test_plan_shows_the_player_and_the_rays_of_the_frame(self):
        self.load()
        self.hold(Keys.ARROW_LEFT, 0.2)
        self.hold(Keys.ARROW_UP, 0.3)
        state = self.settled_state()
        time.sleep(0.1)  # a display refresh or two for the plan to follow
        plan = self.canvas("plan")
        width = FACTS["map_size"] * PLAN_CELL

        def pixel(x, y):
            at = 3 * (int(y) * width + int(x))
            return tuple(plan[at:at + 3])

        ex, ey = state["x"] / ONE * PLAN_CELL, state["y"] / ONE * PLAN_CELL
        self.assertEqual(pixel(ex, ey), EYE, "the eye is not where the program has the player")
        # The module's hits are cast_ray's, every column of them.
        self.assertEqual(state["rays"], desktop_hits(state), "the page's hits are not cast_ray's")
        # Each wall code in its colour, in the middle of a cell of that code.
        for (row, column), colour in WALLS.items():
            self.assertEqual(pixel((column + 0.5) * PLAN_CELL, (row + 0.5) * PLAN_CELL), colour, f"cell {row}, {column}")
        # Each ray is drawn up to its hit: just short of the hit, the plan is lighter than the
        # floor it crosses.
        misses = []
        for column, hit in enumerate(state["rays"]):
            hx, hy = hit["x"] / ONE * PLAN_CELL, hit["y"] / ONE * PLAN_CELL
            length = ((hx - ex) ** 2 + (hy - ey) ** 2) ** 0.5
            bx, by = hx - (hx - ex) / length * 1.5, hy - (hy - ey) / length * 1.5
            if sum(pixel(bx, by)) <= sum(FLOOR):
                misses.append(column)
        self.assertEqual(misses, [], "columns whose ray does not reach its hit on the plan")
        # Pointing at a column marks its ray.
        column = 40
        ActionChains(self.driver).move_to_element_with_offset(
            self.view, int((column + 0.5) * self.view.size["width"] / 320) - self.view.size["width"] // 2, 0).perform()
        hit = state["rays"][column]
        mx, my = (ex + hit["x"] / ONE * PLAN_CELL) / 2, (ey + hit["y"] / ONE * PLAN_CELL) / 2
        # Halfway along it, the plan turns amber (the other rays and the floor are grey) in
        # the pixel it crosses or one beside it.
        def amber():
            marked = self.canvas("plan")
            near = [marked[3 * ((int(my) + dy) * width + int(mx) + dx):][:3] for dy in (-1, 0, 1) for dx in (-1, 0, 1)]
            return any(red - blue > 100 for red, _, blue in near)
        wait_for(amber, 2, "the marked ray")

    def test_the_inspector_shows_the_programs_own_numbers(self):
        self.load()
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.show("inspector")
        cases = [
            (START, (0, 159, 160, 319)),                            # the start
            ((START[0], NORTH_WALL_STOP, 90), (10, 200)),             # right in front of a wall
            ((91750, 91750, 135), (0, 160, 319)),                     # in the north-west corner
            ((9 * ONE - 54423, 9 * ONE - 54328, 315), (159,)),   # both crossings on one grid corner
        ]
        for (x, y, heading), columns in cases:
            self.place(x, y, heading)
            for column in columns:
                self.driver.execute_script("raymazePage.choose(arguments[0])", column)
                shown = self.driver.execute_script("return raymazePage.program.inspect(arguments[0])", column)
                expected = desktop_inspection({"x": x, "y": y, "heading": heading}, column)
                self.assertEqual(shown, expected, f"column {column} from {x}, {y}, {heading}")
                text = self.driver.find_element(By.ID, "inspector").text
                for name in ("angle", "column_tangent", "row_tangent", "hit_x", "hit_y", "distance", "height", "top", "bottom"):
                    self.assertIn(str(expected[name]), text, f"{name} of column {column} is not on show")
                for cell in expected["cells"]:
                    self.assertIn(f"row {cell['row']}, column {cell['column']}, entered at ({cell['cross_x']}, {cell['cross_y']})", text)
        # The tie's walk examines the diagonal cell twice, once by each walk.
        tie = desktop_inspection({"x": 9 * ONE - 54423, "y": 9 * ONE - 54328, "heading": 315}, 159)
        self.assertEqual([(c["row"], c["column"]) for c in tie["cells"]], [(9, 9), (9, 9), (9, 10)])
        self.assertEqual(sorted(c["vertical"] for c in tie["cells"][:2]), [0, 1])
        self.driver.execute_script("raymazePage.setPaused(false)")

    def test_how_the_frame_was_made_is_the_programs_own_account(self):
        """Paused, each frame let through shows its own steps: the keys sampled, the turn and its
        remainder, each step and which try was free, the rays, every column's distance and height."""
        self.load()
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.show("frame-steps")
        keys = KEYS
        cases = [
            ("a turn that carries the remainder", (START[0], START[1], 89), 15, "R"),
            ("a slide where x alone is free", (370432, 88320, 45), 0, "U"),
            ("a slide where y alone is free", (960157, 606753, 30), 0, "U"),
            ("a step blocked in the corner", (956928, 88320, 45), 0, "U"),
            ("walking backward", START, 0, "D"),
            ("every key at once", START, -5, "UDLR"),
        ]
        for name, (x, y, heading), remainder, held in cases:
            self.assertEqual(self.driver.execute_script("return raymazePage.program.placePlayer(...arguments)",
                                                        x, y, heading, remainder), "placed")
            for key in held:
                self.driver.execute_script("raymazePage.program.setKey(arguments[0], true)", keys[key])
            self.one_frame()
            for key in held:
                self.driver.execute_script("raymazePage.program.setKey(arguments[0], false)", keys[key])
            self.settle()
            shown = self.driver.execute_script("return raymazePage.program.frameSteps()")
            expected = desktop_steps(x, y, heading, remainder, held)
            for field, value in expected.items():
                self.assertEqual(shown[field], value, f"{field} for {name}")
            text = self.driver.find_element(By.ID, "frame-steps").text
            words = {"full": "the full step", "x_alone": "along x alone", "y_alone": "along y alone",
                     "none": "none: every try meets a wall"}
            if "U" in held:
                tried = FACTS["step_tries"][expected["forward_try"]]
                self.assertIn(f"of the four tries, {words[tried]}", text, name)
            self.assertIn(f"heading {expected['heading_turned']}°", text, name)
            self.assertIn(f"Sleep. {FACTS['frame_delay_ms']} ms.", text)
        self.driver.execute_script("raymazePage.setPaused(false)")

    def test_the_player_is_dragged_and_turned_on_the_plan(self):
        self.load()
        start = self.settled_state()
        # Dragged to a free place: the lattice point nearest where it is let go, and its view.
        target = (4 * ONE + 32768, 12 * ONE + 16384)
        self.drag([self.plan_point(start["x"], start["y"]), self.plan_point(6 * ONE, 10 * ONE),
                   self.plan_point(*target)])
        moved = self.settled_state()
        self.assertEqual((moved["x"], moved["y"], moved["heading"]), (*target, start["heading"]))
        self.assert_canvas_is_desktop_frame(moved)
        self.assertEqual(self.driver.find_element(By.ID, "plan-note").text, "")
        # Into a wall: refused, with the reason, and the player stays where it was.
        self.drag([self.plan_point(moved["x"], moved["y"]), self.plan_point(6 * ONE + 32768, 10 * ONE + 32768)])
        refused = self.settled_state()
        self.assertEqual((refused["x"], refused["y"]), target)
        self.assertIn("collision box", self.driver.find_element(By.ID, "plan-note").text)
        # Turned by the handle, in whole degrees: pointing west of the eye faces 180. Far west,
        # so that a browser which gives the pointer whole pixels only still points within half
        # a degree of west.
        handle = self.driver.execute_script(
            "const h = raymazePage.handle(), plan = document.getElementById('plan');"
            "const r = plan.getBoundingClientRect();"
            "return [r.left + h.x / plan.width * r.width, r.top + h.y / plan.height * r.height];")
        west = self.plan_point(target[0] - 4 * ONE, target[1])
        self.drag([tuple(handle), west])
        turned = self.settled_state()
        self.assertEqual((turned["x"], turned["y"], turned["heading"]), (*target, 180))
        self.assert_canvas_is_desktop_frame(turned)
        # The keys still walk it.
        self.hold(Keys.ARROW_UP, 0.3)
        self.assertLess(self.settled_state()["x"], target[0])

    def test_a_turn_on_the_spot_is_followed(self):
        """Turning without moving changes only the heading: the plan and the numbers follow it."""
        self.emulate(1380, 2400, touch=False)  # the plan and the numbers on screen together
        self.load()
        self.driver.execute_script("raymazePage.setPaused(true)")
        self.place(START[0], START[1], START[2])
        self.one_frame()
        plan = self.canvas("plan")
        summary = self.driver.find_element(By.ID, "inspector").text
        self.driver.execute_script("raymazePage.program.setKey(arguments[0], true)", KEYS["L"])
        self.one_frame()
        self.driver.execute_script("raymazePage.program.setKey(arguments[0], false)", KEYS["L"])
        turned = self.state()
        self.assertEqual((turned["x"], turned["y"]), START[:2])
        self.assertNotEqual(turned["heading"], START[2])
        wait_for(lambda: self.canvas("plan") != plan, 2, "the plan to follow the turn")
        wait_for(lambda: self.driver.find_element(By.ID, "inspector").text != summary, 2,
                 "the numbers to follow the turn")
        self.assertIn(f"heading {turned['heading']}", self.driver.find_element(By.ID, "inspector").text)
        self.driver.execute_script("raymazePage.setPaused(false)")

    def test_the_chart_and_the_plan_say_what_their_marks_are(self):
        self.load()
        self.show("chart")
        key = wait_for(lambda: self.driver.find_element(By.ID, "chart-key").text, 3, "the chart's key")
        farthest = max(self.driver.execute_script("return raymazePage.program.frameSteps()")["distances"])
        self.assertIn(f"0 to {FACTS['max_wall_height']} pixels, the cap", key)
        self.assertIn(f"0 to {farthest / ONE:.2f} cells", key)
        self.assertIn(f"columns 0 to {FACTS['columns'] - 1}", key)
        items = [item.text for item in self.driver.find_elements(By.CSS_SELECTOR, "#plan-key li")]
        self.assertIn(f"the collision box, {2 * FACTS['collision_radius'] / ONE:g} cell wide", items)
        self.assertIn("where it crosses a vertical grid line", items)
